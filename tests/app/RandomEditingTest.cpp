/*
 * Drives long random edit sequences through the EditSession fixture and checks that the undo
 * history reproduces every intermediate plan exactly. seeds() and operationsPerSeed() read
 * environment variables to pick the seeds and the sequence length. For each seed the fixture's
 * random generator is reseeded, a plan is generated, saved to a temporary folder and reloaded with
 * an empty command history, so its normalised XML becomes the baseline. Each random operation's
 * recorded steps are then undone and redone one by one against XML snapshots, and at the end the
 * whole history is unwound and replayed with the joint and drawn-wall checks after every step.
 */
#include "EditSession.h"

#include "model/ICommandManager.h"
#include "support/TextDifference.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The seeds CI runs; KAVUDOR_RANDOM_SEEDS="first-last" (or one number) runs others,
// KAVUDOR_RANDOM_OPERATIONS sets the length of each sequence.
std::vector<unsigned> seeds()
{
    // getenv gives null when the variable is unset; an empty value also falls back to the four
    // fixed seeds.
    const char* chosen = std::getenv("KAVUDOR_RANDOM_SEEDS");
    if (!chosen || !*chosen)
        return {1, 2, 3, 4};
    const std::string text = chosen;
    // Without a dash find returns npos, and substr(0, npos) takes the whole text, so "7" gives
    // first = last = 7 while "3-5" gives dash = 1 and the seeds 3, 4 and 5.
    const std::size_t dash = text.find('-');
    const unsigned first = unsigned(std::stoul(text.substr(0, dash)));
    const unsigned last = dash == std::string::npos ? first : unsigned(std::stoul(text.substr(dash + 1)));
    std::vector<unsigned> list;
    // A reversed range such as "5-3" makes this loop run zero times, so the tests then iterate
    // over no seeds.
    for (unsigned seed = first; seed <= last; ++seed)
        list.push_back(seed);
    return list;
}

int operationsPerSeed()
{
    const char* chosen = std::getenv("KAVUDOR_RANDOM_OPERATIONS");
    // atoi yields 0 for text that is not a number, which makes the per-seed operation loop run
    // zero times; unset or empty gives 600.
    return chosen && *chosen ? std::atoi(chosen) : 600;
}

class RandomEditingTest : public EditSession
{
protected:
    // The generated plan goes through a file, as a user's plan would come in.
    std::string loadGeneratedPlan()
    {
        // Runs after the caller has reseeded random, so every plan generated here follows from
        // that seed.
        generatePlan();
        const QString path = folder.filePath(QStringLiteral("generated.hom"));
        EXPECT_TRUE(document()->saveToFile(path));
        // Clearing before the load means the reloaded document holds only what the file carried.
        document()->clear();
        EXPECT_TRUE(document()->loadFromFile(path));
        // Emptying the history after the load makes the loaded plan the bottom of the undo stack,
        // which the final full undo compares against.
        commands()->clear();
        return normalisedXml();
    }

    // Removed together with the fixture; each test asserts isValid before anything is saved into
    // it.
    QTemporaryDir folder;
};

TEST_F(RandomEditingTest, LongSeededSequencesUndoToTheLoadedPlanAndRedoToTheirEnd)
{
    ASSERT_TRUE(folder.isValid());
    for (const unsigned seed : seeds()) {
        random.seed(seed);
        // Resetting document and history between seeds keeps one seed's commands out of the next
        // seed's undo stack.
        document()->clear();
        commands()->clear();
        const std::string loaded = loadGeneratedPlan();
        // Both checks return an empty string for a consistent plan and otherwise a description
        // that becomes the failure text.
        ASSERT_EQ(jointFault(), "") << "seed " << seed << ": the loaded plan";
        ASSERT_EQ(drawnWallFault(), "") << "seed " << seed << ": the loaded plan";

        const int count = operationsPerSeed();
        for (int index = 0; index < count; ++index) {
            const std::string before = normalisedXml();
            // The growth of the done list across the operation is the number of undo steps it
            // recorded.
            const std::size_t doneBefore = commands()->doneCommands().size();
            const std::string operation = randomOperation();
            const std::string where =
                "seed " + std::to_string(seed) + ", operation " + std::to_string(index) + " (" + operation + ")";
            ASSERT_EQ(jointFault(), "") << where;
            ASSERT_EQ(drawnWallFault(), "") << where;
            // Undo and redo move through existing history themselves, so the step accounting below
            // would not apply to them.
            if (operation == "undo" || operation == "redo")
                continue;
            // Each operation's own steps take the plan back to where it started and forth again.
            const std::string after = normalisedXml();
            const std::size_t doneAfter = commands()->doneCommands().size();
            // An editing operation may only push steps; a shrinking done list would mean it
            // consumed history.
            ASSERT_GE(doneAfter, doneBefore) << where;
            const std::size_t steps = doneAfter - doneBefore;
            // With no recorded step, the plan must be left exactly as it was.
            if (steps == 0) {
                ASSERT_TRUE(firstDifference(after, before).empty())
                    << where << ": the plan changed without an undo step" << firstDifference(after, before);
                continue;
            }
            // Every step an operation recorded changed something, a value typed into a
            // panel field that ends where it began included.
            for (std::size_t step = 0; step < steps; ++step) {
                // A snapshot before each single undo lets every step be compared with its own
                // state; with steps = 3 the first pass undoes the newest step and reports it as
                // "step 3 of 3".
                const std::string stepDone = normalisedXml();
                commands()->undo();
                ASSERT_TRUE(!firstDifference(normalisedXml(), stepDone).empty())
                    << where << ": step " << steps - step << " of " << steps << " changed nothing";
            }
            // All of the operation's steps undone must give back the plan from before it.
            ASSERT_TRUE(firstDifference(normalisedXml(), before).empty())
                << where << ": undone" << firstDifference(normalisedXml(), before);
            // Redoing the same count must reach the plan as the operation left it.
            for (std::size_t step = 0; step < steps; ++step)
                commands()->redo();
            ASSERT_TRUE(firstDifference(normalisedXml(), after).empty())
                << where << ": redone" << firstDifference(normalisedXml(), after);
        }

        // A sequence may end on an undo; redoing everything goes past it, to its last step.
        while (!commands()->redoCommands().empty())
            commands()->redo();
        // Taken after redoing everything, so it is the state at the end of the last recorded step.
        const std::string edited = normalisedXml();
        // Undone one step at a time so a consistency fault is tied to how many steps were still
        // left.
        while (!commands()->doneCommands().empty()) {
            commands()->undo();
            ASSERT_EQ(jointFault(), "") << "seed " << seed << ", undoing, "
                                        << commands()->doneCommands().size() << " steps left";
            ASSERT_EQ(drawnWallFault(), "") << "seed " << seed << ", undoing, "
                                            << commands()->doneCommands().size() << " steps left";
        }
        // Equal to the loaded baseline because the history was cleared right after the load.
        ASSERT_TRUE(firstDifference(normalisedXml(), loaded).empty())
            << "seed " << seed << ": everything undone gives the loaded plan back" << firstDifference(normalisedXml(), loaded);
        // Replaying the whole history checks consistency after each redo as well.
        while (!commands()->redoCommands().empty()) {
            commands()->redo();
            ASSERT_EQ(jointFault(), "") << "seed " << seed << ", redoing, "
                                        << commands()->redoCommands().size() << " steps left";
            ASSERT_EQ(drawnWallFault(), "") << "seed " << seed << ", redoing, "
                                            << commands()->redoCommands().size() << " steps left";
        }
        ASSERT_TRUE(firstDifference(normalisedXml(), edited).empty())
            << "seed " << seed << ": everything redone gives the edited plan back" << firstDifference(normalisedXml(), edited);
    }
}

// Reuses the seeded, reloaded plans without editing them before the check.
TEST_F(RandomEditingTest, NewWhileAnImportedSymbolIsCurrentArmsOnlyTheSelectTool)
{
    ASSERT_TRUE(folder.isValid());
    for (const unsigned seed : seeds()) {
        random.seed(seed);
        loadGeneratedPlan();
        EXPECT_EQ(newWithImportedSymbolFault(), "") << "seed " << seed;
    }
}

} // namespace

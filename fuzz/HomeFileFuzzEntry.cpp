#include "HomeFileFuzzEntry.h"

#include "FuzzSupport.h"

#include "model/HomeDocument.h"
#include "model/HomeWall.h"
#include "model/I2DSceneManager.h"
#include "model/ICommandManager.h"
#include "model/ModelClasses.h"
#include "model/ServiceRegistry.h"
#include "model/WallLink.h"
#include "model/WallModifyCommand.h"
#include "model/XmlPrinter.h"
#include "symbols/DxfExporter.h"
#include "symbols/DxfTextWriter.h"
#include "symbols/ISymbolManager.h"
#include "symbols/SymbolClasses.h"

#include <QString>

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Log lines of refused input are expected by the thousand; they would only slow the run.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(message), stderr);
        std::abort();
    }
}

void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qInstallMessageHandler(quiet);
    registerModelClasses();
    registerSymbolClasses();
    // Held here as well as in the registry, whose map is gone before the leak check runs.
    static IService* const services[] = {
        new ICommandManager(),
        new I2DSceneManager(),
        // No built-in library: a missing config only logs, and imported symbols still load.
        new ISymbolManager(QStringLiteral("/nonexistent")),
    };
    ServiceRegistry& registry = ServiceRegistry::instance();
    registry.registerService(services[0], "ICommandManager");
    registry.registerService(services[1], "I2DSceneManager");
    registry.registerService(services[2], "ISymbolManager");
    HomeDocument::newDocument();
}

// The move-wall tool's drag of the first joined wall at the part its first joint names,
// then its undo: the joint follow-up runs through whatever network the file holds.
void dragJoinedWallAndUndo(HomeDocument* document)
{
    for (HomeEntityBase* entity : document->entities()) {
        if (entity->typeId() != TypeHomeWall || !entity->isActive())
            continue;
        auto* wall = static_cast<HomeWall*>(entity);
        if (wall->links().empty())
            continue;
        const int component = wall->links().front()->selfComponent;
        auto* command = new WallModifyCommand();
        const Vec2 shift(0.25f, -0.5f);
        command->record([&] {
            if (component == HomeWall::StartEnd) {
                wall->setPosition1(wall->position1() + shift);
                wall->updateLinksAt(nullptr, component);
            } else if (component == HomeWall::FinishEnd) {
                wall->setPosition2(wall->position2() + shift);
                wall->updateLinksAt(nullptr, component);
            } else {
                wall->setPosition1(wall->position1() + shift, true);
                wall->setPosition2(wall->position2() + shift);
                wall->updateLinksExcept(nullptr);
            }
        });
        ICommandManager* commands = ICommandManager::find();
        commands->push(command);
        commands->undo();
        return;
    }
}

// What the tools do to a loaded plan most often: drag a wall and undo it, hide and
// restore every wall (delete and undo), then delete one entity for good. Joints read
// from the file must survive all three.
void exerciseLoadedPlan(HomeDocument* document)
{
    dragJoinedWallAndUndo(document);
    const std::vector<HomeEntityBase*> entities = document->entities();
    for (HomeEntityBase* entity : entities) {
        if (entity->typeId() != TypeHomeWall)
            continue;
        entity->setActive(false);
        entity->setActive(true);
    }
    if (!entities.empty())
        entities.front()->destroy();
}

} // namespace

void fuzzHomeFileLoader(const std::uint8_t* data, std::size_t size)
{
    setUpOnce();
    HomeDocument* document = HomeDocument::current();
    const int fd = fuzzMemoryFile("hom", data, size);
    const bool loaded = document->loadFromFile(QStringLiteral("/proc/self/fd/%1").arg(fd));
    close(fd);
    if (loaded) {
        exerciseLoadedPlan(document);
        XmlDocument xml;
        xml.append_node(document->toXml(&xml));
        const std::string text = printXml(xml);
        DxfTextWriter drawing;
        DxfExporter().writeDrawing(drawing);
    }
    document->clear();
}

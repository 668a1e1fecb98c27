#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Answers the next modal dialog of the kind once it shows, as a person would. A dialog
// the answer leaves open fails the test and is closed. Deleting the returned poll stops
// the wait, for a step that should show no dialog.
template <typename Dialog>
QPointer<QTimer> answerNextDialog(std::function<void(Dialog*)> answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
        QTimer::singleShot(2000, dialog, [dialog] {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        });
    });
    poll->start(10);
    return poll;
}

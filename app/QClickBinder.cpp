/*
 * Binds a function to a button's click through a child QObject, which Qt deletes along with the
 * button.
 */
#include "app/QClickBinder.h"

#include <QAbstractButton>

void QClickBinder::onClick()
{
    if (action)
        action();
}

void bindClick(QAbstractButton* button, std::function<void()> action)
{
    auto* binder = new QClickBinder(button);
    QObject::connect(button, &QAbstractButton::clicked, binder, &QClickBinder::onClick);
    binder->action = std::move(action);
}

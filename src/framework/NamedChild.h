// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

// A control a screen finds by the name its tables give it. A name that is not there is a fault
// of those tables: refused (std::logic_error) naming what is missing, as the screen is built,
// instead of a null pointer met at a click.
[[noreturn]] void missingChild(const QObject &parent, const char *type, const QString &name);

// The child of `parent` of type T named `name`; never null.
template<class T> T *child(const QObject &parent, const QString &name)
{
    if (T *found = parent.findChild<T *>(name))
        return found;
    missingChild(parent, T::staticMetaObject.className(), name);
}

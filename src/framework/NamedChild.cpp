// SPDX-License-Identifier: MIT
#include "NamedChild.h"

#include <stdexcept>

// Joins the parent's object name, the wanted type and the missing name into one message.
void missingChild(const QObject &parent, const char *type, const QString &name)
{
    throw std::logic_error(parent.objectName().toStdString() + " has no " + type + " named " + name.toStdString());
}

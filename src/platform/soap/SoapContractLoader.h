// SPDX-License-Identifier: MIT
#pragma once

#include "SoapRegistry.h"

#include <QHash>
#include <QString>

// Registers client contracts written as compact text, so that a service's hundreds of
// operations and types are data rather than code. One directive or operation per line;
// '#' at the start or after a blank starts a comment:
//
//   @ns <namespace>                  namespace of the type lines that follow
//   types: A, B*, ArrayOfC           declares types; '*' an enumeration, ArrayOfX an array
//                                    whose items are named X
//   elements T: name type, ...       T's elements in wire order; 'type[]' a sequence written
//                                    inline, one element of that name per item
//   values T: V1, V2, ...            T's enumeration values in order
//   items T: name [type]             T is an array with items of that name (and type)
//   suffix <code> <namespace>        the service's type-name suffix for a namespace
//   generic <Prefix>: name type, ... the elements of every declared type named Prefix+payload,
//                                    where type '$' is the payload and '$[]' an array of it;
//                                    the payload name ends with its namespace's suffix
//   interface <Name> ns=<namespace> [action=<template>] [style=document|rpc]
//             [encoding=<charset>] [binding=soap|httpget|httppost]
//   Op(name: type, var name: type, out name: type) [ResultType] [result=<element>]
//                                    result= names the answer's element when the binding's
//                                    usual one does not apply
//
// A namespace is written as the service-side name (the data-contract prefix is added), as a URI
// (anything with ':'), or with {variables}: {arrays}, {message}, {xsd} and the caller's own.
// A type is written by its name, or Name@namespace where the name alone is ambiguous: among
// the text's own types when it declares one of that name, else among registered ones. Every
// reference must resolve to a simple XML Schema type or a registered type: the text is checked
// whole and registered all at once, or refused with SoapError naming the line.
class SoapContractLoader
{
public:
    SoapContractLoader(SoapRegistry &registry, QString unit, QHash<QString, QString> variables = {});

    void load(QStringView text);

private:
    SoapRegistry &m_registry;
    QString m_unit;
    QHash<QString, QString> m_variables;
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

struct SoapParameter
{
    enum class Direction { In, Var, Out };

    QString name;
    QString typeName;
    QString typeNamespace;
    // The namespace the parameter is registered with: its type's for complex, enumeration
    // and array types; empty for simple types, which take the wrapper element's.
    QString ns;
    Direction direction = Direction::In;
};

struct SoapOperation
{
    QString name;
    std::vector<SoapParameter> parameters; // in wire order
    // Empty resultType: the operation answers nothing.
    QString resultType;
    QString resultTypeNamespace;
    QString resultElement; // "<name>Result" unless the contract names it otherwise
};

// A client contract: how its operations travel and what they carry.
struct InvokableInterface
{
    enum class Style { Document, Rpc };
    enum class Binding { Soap, HttpGet, HttpPost };

    QString unit; // the registration that owns it, released together
    QString name;
    QString ns;
    QString soapAction; // template with %operationName%; empty when the binding sends none
    Style style = Style::Document;
    Binding binding = Binding::Soap;
    QString encoding; // empty when the contract sets none
    std::vector<SoapOperation> operations; // in the contract's order

    const SoapOperation *operation(const QString &operationName) const
    {
        for (const SoapOperation &op : operations)
            if (op.name == operationName)
                return &op;
        return nullptr;
    }

    QString soapActionFor(const QString &operationName) const
    {
        QString action = soapAction;
        return action.replace(QLatin1String("%operationName%"), operationName);
    }
};

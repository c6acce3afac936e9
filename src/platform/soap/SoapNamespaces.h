// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Namespace URIs fixed by the SOAP and XML Schema standards and by the data-contract serializer.
namespace SoapNamespaces {
inline const QString envelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// rpc-style messages encode their values by the SOAP encoding rules.
inline const QString encoding = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
// A data contract's namespace is this prefix followed by the service-side namespace name.
inline const QString dataContractPrefix = QStringLiteral("http://schemas.datacontract.org/2004/07/");
// Where the serializer puts arrays of simple types (ArrayOfint, ArrayOfstring ...).
inline const QString serializationArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline const QString message = QStringLiteral("http://schemas.microsoft.com/Message");
} // namespace SoapNamespaces

// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What goes on the wire for one call: the HTTP method, where the call goes relative to the
// endpoint, the body, and the HTTP headers that carry the contract.
struct SoapRequest
{
    enum class Method { Post, Get };

    Method method = Method::Post;
    // The plain HTTP bindings address each operation as a path below the endpoint, and GET
    // carries the arguments in the query; SOAP posts everything to the endpoint itself.
    QString path;     // "/<operation>" or empty
    QByteArray query; // percent-encoded "name=value&..." or empty
    QByteArray body;  // the SOAP envelope, the form of an HTTP POST, or empty for GET
    QString soapAction;  // empty when the binding sends none
    QString contentType; // empty when there is no body

    // The SOAPAction header carries the action as a quoted string.
    QByteArray soapActionHeader() const { return '"' + soapAction.toUtf8() + '"'; }

    // The address of this call at an endpoint.
    QUrl url(const QUrl &endpoint) const
    {
        QUrl url = endpoint;
        if (!path.isEmpty()) {
            QString base = url.path();
            if (base.endsWith(u'/'))
                base.chop(1);
            url.setPath(base + path);
        }
        if (!query.isEmpty())
            url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
        return url;
    }
};

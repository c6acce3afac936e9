// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A file the program reads whole (deployment settings, certificates). It must be a regular
// file of bounded size: it is opened without blocking and checked on the open descriptor, so a
// FIFO, a device or a folder named by mistake is refused at once instead of waited on or read
// without end.
class RegularFile
{
public:
    struct Contents
    {
        QByteArray bytes;
        // Users other than the owner may read or change it.
        bool openToOthers = false;
    };

    // Nothing when there is no file at `path`. Throws, naming the file as `what` ("O arquivo de
    // configuração"), when it is no regular file, cannot be read or is larger than `maxBytes`.
    static std::optional<Contents> read(const QString &path, qint64 maxBytes, const QString &what);
};

// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

// A settings package: the transport settings of one or more companies in a JSON file, carried
// from one database to another (docs/settings-package.md describes the format). It holds values
// only, never a secret, and says nothing of the database it came from but its name.
class SettingsPackage
{
public:
    // The format this program writes and reads; a package of a later one is refused rather
    // than guessed at. A change that an older reader would misread raises it.
    static constexpr int formatVersion = 1;
    // A package is read whole; more than this is not a package.
    static constexpr qint64 maximumSize = 16 * 1024 * 1024;

    struct Setting
    {
        QString column;      // the column of the parameters row the screen edits
        bool integration;    // of the integration settings rather than of the row itself
        QString page;        // "CTe › Geral"
        QString caption;     // "Validações › Valida CND Transportadora"
        QVariant value;      // null, a number or a text
        QVariant stored;     // a code's: what the row keeps behind it (an entity's id), or null
        QString description; // a code's description in the source database
        QString place;       // where it is in the file, for messages
    };

    struct List
    {
        QString name;        // the screen's query
        QString caption;
        QStringList key;     // the columns that say which entry a row is (a login, an account...)
        std::vector<QVariantMap> rows; // column -> value, without the row's key and company
        QString place;
    };

    struct Company
    {
        double code = 0;
        QString name;
        std::vector<Setting> settings;
        std::vector<List> lists;
        QString place;

        const Setting *setting(const QString &column) const;
    };

    int version = formatVersion;
    int moduleVersion = 0;   // the module objects' version of the source database
    QString database;        // the source database's name: a file name or a server database's name
    QString exportedAt;      // ISO 8601, UTC
    QString exportedBy;      // the ERP user who exported
    std::vector<Company> companies;

    const Company *company(double code) const;

    // A value as the file holds it: null, a number, or a text (a date in ISO 8601).
    static QJsonValue jsonValue(const QVariant &value);

    QByteArray toJson() const;
    // Throws KorvaException naming the place in the file of what it cannot take.
    static SettingsPackage fromJson(const QByteArray &json);

    void write(const QString &path) const;
    static SettingsPackage read(const QString &path);
};

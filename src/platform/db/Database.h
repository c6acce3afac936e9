// SPDX-License-Identifier: MIT
#pragma once

#include "ConnectionSettings.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class Connection;
class Query;

// The database component queries reach by alias name (for example "Data_Base"). It either adopts
// a connection by handle or opens one of its own from the deployment settings.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    void setAliasName(const QString &alias);
    const QString &aliasName() const { return m_alias; }
    // The component registered under an alias, compared case-insensitively; throws when none.
    static Database &byAlias(const QString &alias);

    // Connection parameters as NAME=VALUE lines.
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &params) { m_params = params; }
    QString param(const QString &name) const;

    // Adopts the open connection behind a handle (0 releases it); the after-connect hook does not run.
    void setHandle(quintptr handle);
    quintptr handle() const { return m_handle; }

    void setConnectionSettings(const ConnectionSettings &settings) { m_settings = settings; }
    // Opens an own connection from the settings and runs the after-connect hook.
    void open();
    // The same on a SQLite file.
    void openSqlite(const QString &path)
    {
        setConnectionSettings(ConnectionSettings::sqliteFile(path));
        open();
    }
    // Closes every dataset, then releases the connection.
    void close();
    bool connected() const { return bool(m_connection); }
    // The current connection, opening an own one when there is none.
    Connection &connection();

    void closeDataSets();
    void registerDataSet(Query *query);
    void unregisterDataSet(Query *query);

    bool inTransaction();
    void startTransaction();
    void commit();
    void rollback();

    // Runs before an own connection opens (reads the deployment settings), and after it opened.
    std::function<void(Database &)> beforeConnect;
    std::function<void(Database &)> afterConnect;

private:
    QString m_alias;
    QStringList m_params;
    ConnectionSettings m_settings;
    std::shared_ptr<Connection> m_connection;
    quintptr m_handle = 0;
    bool m_ownsHandle = false;
    QList<Query *> m_dataSets;
};

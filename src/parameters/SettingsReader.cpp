// SPDX-License-Identifier: MIT
#include "SettingsReader.h"
#include "CodeFieldTable.h"
#include "CompanyCodes.h"
#include "CompanySettingsComparison.h"
#include "DetailQueryTable.h"
#include "ListCopy.h"
#include "ModuleMigrations.h"
#include "ParametrosSql.h"
#include "SecretColumns.h"
#include "core/KorvaException.h"
#include "db/ConnectionSettings.h"
#include "db/Field.h"
#include "db/Query.h"
#include "session/U_KORVA.h"

#include <QDateTime>
#include <algorithm>
#include <QFileInfo>

namespace {

// Builds a settings package from the database behind the alias below. read() fills in the
// package's header and calls company() for each code it is given. company() runs the statements of
// the screens, turns the controls that count as settings into entries, then adds the rows of the
// lists that can be copied. accessibleCompanies() starts from the same statement as company(), so
// the codes it returns are ones company() can find. A company without a visible row throws out of
// read(), and no partial package is returned.
const QString alias = QStringLiteral("Data_Base");
const QString parametersTable = QStringLiteral("KORVA_VEN.PARAMETROS");

QString utf8(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

// Fetches every row before returning, because the callers loop up to fetchedCount(). The caller
// owns the query and must keep it alive while it uses Field pointers taken from it.
std::unique_ptr<Query> opened(const QStringList &sql, const QString &param, double company)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(alias);
    q->setSql(sql);
    q->setParam(param, company);
    q->open();
    q->fetchAll();
    return q;
}

// Gives a null variant both when the control names no column (a null pointer) and when the row has
// no such field, so callers need not test first.
QVariant valueOf(const Query &row, const char *column)
{
    const Field *field = column ? row.findField(utf8(column)) : nullptr;
    return field ? field->value() : QVariant();
}

} // namespace

QString SettingsReader::databaseName(const QString &address)
{
    if (ConnectionSettings::isPostgreSqlUrl(address))
        return ConnectionSettings::postgreSqlUrl(address).databaseName;
    // Any other address is taken as a path and only its last part is kept: "/data/erp.db" gives
    // "erp.db".
    return QFileInfo(address).fileName();
}

QString SettingsReader::sessionUser()
{
    Query q;
    q.setDatabaseName(alias);
    q.setSql(QStringLiteral("SELECT USER FROM DUAL"));
    q.open();
    return q.field(0).asString();
}

QList<double> SettingsReader::accessibleCompanies()
{
    // The list screen's statement: it shows only the companies the user may see.
    Query q;
    q.setDatabaseName(alias);
    q.setSql(ParametrosSql::mainQuery());
    q.open();
    q.fetchAll();
    QList<double> companies;
    const int column = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).index();
    for (int r = 0; r < q.fetchedCount(); ++r)
        companies << q.value(r, column).toDouble();
    // Ascending by code, whatever order the statement returns.
    std::sort(companies.begin(), companies.end());
    return companies;
}

SettingsPackage::Company SettingsReader::company(double code)
{
    // The condition is appended to the statement's lines, so mainQuery() must end where a WHERE
    // clause can follow.
    const auto row = opened(ParametrosSql::mainQuery() << QStringLiteral(" where codigo_empresa = :codigo_empresa"),
                            QStringLiteral("codigo_empresa"), code);
    // No row means either that the company has no parameters or that the user may not see them;
    // the message covers both.
    if (row->isEmpty())
        throw KorvaException(QStringLiteral("A empresa %1 não tem parâmetros de transporte que você possa consultar.")
                                 .arg(qint64(code)));
    // This second row may be missing. The loop below then skips the integration controls instead
    // of failing.
    const auto row2 = opened(ParametrosSql::mainQuery2(), QStringLiteral("codigo_empresa"), code);
    SettingsPackage::Company company;
    company.code = code;
    company.name = NomeEmpresa(code);
    for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
        const Query &source = c.set == DetailPageTable::RowSet::Main ? *row : *row2;
        // The secret test comes before any value is read, so a secret column never reaches a
        // Setting. A control whose column the query does not return is left out, not recorded as
        // null.
        if (!CompanySettingsComparison::isSetting(c) || SecretColumns::contains(parametersTable, utf8(c.column))
            || source.isEmpty() || !source.findField(utf8(c.column)))
            continue;
        SettingsPackage::Setting s;
        // Upper case here and for the list columns below, so names in the package do not depend on
        // how the tables or the database spell them.
        s.column = utf8(c.column).toUpper();
        s.integration = c.set == DetailPageTable::RowSet::Integration;
        s.page = CompanySettingsComparison::pathOf(utf8(c.frame)).join(QStringLiteral(" › "));
        s.caption = CompanySettingsComparison::captionOf(c);
        s.value = valueOf(source, c.column);
        s.stored = valueOf(source, c.stores);
        // A description the row already carries is preferred. Failing that, a code control with a
        // check that yields a description, and with a non-empty value, is looked up for this
        // company.
        if (const Field *d = c.description ? source.findField(utf8(c.description)) : nullptr)
            s.description = d->asString();
        else if (const CodeFieldTable::Row *check = CodeFieldTable::find(c.name);
                 check && c.kind == DetailPageTable::Kind::Code && !check->check.description.isEmpty()
                 && !Field::toText(s.value).isEmpty()) {
            // A code that the lookup does not find keeps an empty description; the setting is
            // still added.
            if (const std::optional<QVariantMap> filled = CompanyCodes::lookup(c, s.value, code))
                s.description = Field::toText(filled->value(check->check.description));
        }
        company.settings.push_back(std::move(s));
    }
    for (const ListCopy::List &l : ListCopy::lists()) {
        const DetailQueryTable::List *shown = DetailQueryTable::find(l.query);
        // Without a statement and its company parameter the rows cannot be limited to this
        // company, so the list is skipped.
        if (!shown || !shown->param)
            continue;
        const auto rows = opened(shown->sql, utf8(shown->param), code);
        SettingsPackage::List list;
        list.name = l.query;
        list.caption = CompanySettingsComparison::pathOf(utf8(shown->frame)).join(QStringLiteral(" › "));
        list.key = l.sameEntry;
        for (int r = 0; r < rows->fetchedCount(); ++r) {
            QVariantMap values;
            for (int column = 0; column < rows->fieldCount(); ++column) {
                const QString name = rows->field(column).fieldName().toUpper();
                // The row's own key and company are the target's.
                if (name.compare(l.key, Qt::CaseInsensitive) != 0 && name.compare(l.companyColumn, Qt::CaseInsensitive) != 0)
                    values.insert(name, rows->value(r, column));
            }
            // A list without rows is still added below, with empty `rows`.
            list.rows.push_back(values);
        }
        company.lists.push_back(std::move(list));
    }
    return company;
}

SettingsPackage SettingsReader::read(const QList<double> &companies, const QString &database, const QString &user)
{
    SettingsPackage package;
    package.moduleVersion = ModuleMigrations::latestVersion();
    package.database = database;
    package.exportedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    package.exportedBy = user;
    // The order of the codes is kept and a repeated code is read again, so callers should pass
    // each one once.
    for (double code : companies)
        package.companies.push_back(company(code));
    return package;
}

// SPDX-License-Identifier: MIT
#include "SettingsDiff.h"
#include "SettingsReader.h"

#include <algorithm>
#include <map>

namespace {

// Compares a package with this database company by company and reports each difference as a pair
// of texts. Settings are matched by column, lists by name and list rows by their key values, and
// values are compared in canonical() form. The package leads the walk: a setting or list that only
// the database has is not reported, but a row that only the database has is, when its list is in
// the package.
QString shown(const QVariant &value)
{
    const QString text = SettingsDiff::canonical(value);
    return text.isEmpty() ? QStringLiteral("(vazio)") : text;
}

QString rowText(const QVariantMap &row)
{
    QStringList parts;
    // QVariantMap iterates in key order, so columns come out sorted by name: B=2 and A=1 give
    // "A=1, B=2".
    for (auto it = row.begin(); it != row.end(); ++it)
        parts << it.key() + u'=' + SettingsDiff::canonical(it.value());
    return parts.join(QStringLiteral(", "));
}

void compareLists(const SettingsPackage::List &here, const SettingsPackage::List &theirs, double company,
                  std::vector<SettingsDiff::Difference> &out)
{
    // The map points into here.rows, which must stay unchanged while it is in use. Of several rows
    // with the same entry, emplace keeps the first.
    std::map<QString, const QVariantMap *> mine;
    for (const QVariantMap &row : here.rows)
        mine.emplace(SettingsDiff::entryOf(row, here.key), &row);
    const QString list = theirs.caption.isEmpty() ? theirs.name : theirs.caption + QStringLiteral(" (") + theirs.name + u')';
    for (const QVariantMap &row : theirs.rows) {
        const QString entry = SettingsDiff::entryOf(row, theirs.key);
        const auto found = mine.find(entry);
        if (found == mine.end()) {
            out.push_back({company, list + QStringLiteral(" › ") + entry, QString(), rowText(row)});
            continue;
        }
        QVariantMap differing, ours;
        // Only the package row's columns are compared. If it holds U=1, V=2 and this database U=1,
        // V=3, the difference reads "V=3" here and "V=2" in the package.
        for (auto it = row.begin(); it != row.end(); ++it) {
            const QVariant value = found->second->value(it.key());
            if (SettingsDiff::canonical(value) != SettingsDiff::canonical(it.value())) {
                differing.insert(it.key(), it.value());
                ours.insert(it.key(), value);
            }
        }
        if (!differing.isEmpty())
            out.push_back({company, list + QStringLiteral(" › ") + entry, rowText(ours), rowText(differing)});
        // Matched rows leave the map, so what remains after the loop exists only in this database.
        // A repeated entry in the package no longer finds its match and is reported as missing
        // here.
        mine.erase(found);
    }
    for (const auto &[entry, row] : mine)
        out.push_back({company, list + QStringLiteral(" › ") + entry, rowText(*row), QString()});
}

} // namespace

QString SettingsDiff::canonical(const QVariant &value)
{
    // Compared as the file holds them, so that a value read back from a package equals the one
    // read from a database.
    const QJsonValue json = SettingsPackage::jsonValue(value);
    // Seventeen significant digits tell any two different doubles apart. A JSON value that is
    // neither number nor string gives an empty text.
    return json.isDouble() ? QString::number(json.toDouble(), 'g', 17) : json.toString();
}

QString SettingsDiff::entryOf(const QVariantMap &row, const QStringList &key)
{
    QStringList values;
    for (const QString &column : key)
        values << canonical(row.value(column));
    return values.join(QStringLiteral(" / "));
}

std::vector<SettingsDiff::Difference> SettingsDiff::compare(const SettingsPackage::Company &here,
                                                           const SettingsPackage::Company &theirs)
{
    std::vector<Difference> out;
    for (const SettingsPackage::Setting &s : theirs.settings) {
        // A column unknown here is compared as an invalid QVariant, and the caption then comes
        // from the package.
        const SettingsPackage::Setting *mine = here.setting(s.column);
        const QVariant value = mine ? mine->value : QVariant();
        if (canonical(value) == canonical(s.value))
            continue;
        const QString caption = mine ? mine->page + QStringLiteral(" › ") + mine->caption
                                     : s.page + QStringLiteral(" › ") + s.caption;
        out.push_back({theirs.code, caption + QStringLiteral(" (") + s.column + u')', shown(value), shown(s.value)});
    }
    for (const SettingsPackage::List &l : theirs.lists) {
        const auto mine = std::find_if(here.lists.begin(), here.lists.end(),
                                       [&](const SettingsPackage::List &m) { return m.name == l.name; });
        // A list missing here is replaced by one without rows, so each of the package's rows is
        // reported as an addition.
        compareLists(mine == here.lists.end() ? SettingsPackage::List{l.name, l.caption, l.key, {}, {}} : *mine, l,
                     theirs.code, out);
    }
    return out;
}

std::vector<SettingsDiff::Difference> SettingsDiff::compare(const SettingsPackage &package)
{
    std::vector<Difference> out;
    for (const SettingsPackage::Company &c : package.companies) {
        const std::vector<Difference> company = compare(SettingsReader::company(c.code), c);
        out.insert(out.end(), company.begin(), company.end());
    }
    return out;
}

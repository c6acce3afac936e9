// SPDX-License-Identifier: MIT
#include "SettingsPackage.h"
#include "core/KorvaException.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString formatName = QStringLiteral("korva-settings-package");

QJsonArray toJson(const QStringList &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

// Reads one object of the file, every refusal naming where it is.
class Reader
{
public:
    Reader(const QJsonObject &object, QString place) : m_object(object), m_place(std::move(place)) {}

    const QString &place() const { return m_place; }

    [[noreturn]] void refuse(const QString &key, const QString &what) const
    {
        throw KorvaException(QStringLiteral("%1: %2").arg(at(key), what));
    }

    QString at(const QString &key) const { return key.isEmpty() ? m_place : m_place + u'.' + key; }

    QJsonValue required(const QString &key) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            refuse(key, QStringLiteral("falta no arquivo"));
        return v;
    }

    QString text(const QString &key, bool optional = false) const
    {
        const QJsonValue v = optional ? m_object.value(key) : required(key);
        if (optional && (v.isUndefined() || v.isNull()))
            return {};
        if (!v.isString())
            refuse(key, QStringLiteral("deveria ser um texto"));
        return v.toString();
    }

    double number(const QString &key) const
    {
        const QJsonValue v = required(key);
        if (!v.isDouble())
            refuse(key, QStringLiteral("deveria ser um número"));
        return v.toDouble();
    }

    QJsonArray array(const QString &key) const
    {
        const QJsonValue v = required(key);
        if (!v.isArray())
            refuse(key, QStringLiteral("deveria ser uma lista"));
        return v.toArray();
    }

    // A value of a setting or a list row: null, a number or a text.
    QVariant value(const QString &key, const QJsonValue &v) const
    {
        switch (v.type()) {
        case QJsonValue::Null:
            return QVariant();
        case QJsonValue::Double:
            return v.toDouble();
        case QJsonValue::String:
            return v.toString();
        default:
            refuse(key, QStringLiteral("deveria ser um número, um texto ou null"));
        }
    }

    QVariant value(const QString &key) const { return value(key, m_object.value(key).isUndefined() ? QJsonValue() : m_object.value(key)); }

    // The objects of an array, each with its place.
    template<class F> void each(const QString &key, F &&take) const
    {
        const QJsonArray items = array(key);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString place = QStringLiteral("%1[%2]").arg(at(key)).arg(i);
            if (!items.at(i).isObject())
                throw KorvaException(QStringLiteral("%1: deveria ser um objeto").arg(place));
            take(Reader(items.at(i).toObject(), place));
        }
    }

    const QJsonObject &object() const { return m_object; }

private:
    QJsonObject m_object;
    QString m_place;
};

SettingsPackage::Setting settingFrom(const Reader &unnamed)
{
    SettingsPackage::Setting s;
    s.column = unnamed.text(QStringLiteral("column")).toUpper();
    // Every later refusal names the setting too.
    const Reader r(unnamed.object(), unnamed.place() + QStringLiteral(" (") + s.column + u')');
    const QString set = r.text(QStringLiteral("set"));
    if (set != u"parameters" && set != u"integration")
        r.refuse(QStringLiteral("set"), QStringLiteral("deveria ser \"parameters\" ou \"integration\""));
    s.integration = set == u"integration";
    s.page = r.text(QStringLiteral("page"), true);
    s.caption = r.text(QStringLiteral("caption"), true);
    r.required(QStringLiteral("value"));
    s.value = r.value(QStringLiteral("value"));
    s.stored = r.value(QStringLiteral("stored"));
    s.description = r.text(QStringLiteral("description"), true);
    s.place = r.place();
    return s;
}

SettingsPackage::List listFrom(const Reader &r)
{
    SettingsPackage::List l;
    l.name = r.text(QStringLiteral("name"));
    l.caption = r.text(QStringLiteral("caption"), true);
    l.place = r.place() + QStringLiteral(" (") + l.name + u')';
    const QJsonArray key = r.array(QStringLiteral("key"));
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (!key.at(i).isString())
            throw KorvaException(QStringLiteral("%1[%2]: deveria ser um texto").arg(r.at(QStringLiteral("key"))).arg(i));
        l.key << key.at(i).toString().toUpper();
    }
    r.each(QStringLiteral("rows"), [&](const Reader &row) {
        QVariantMap values;
        for (auto it = row.object().begin(); it != row.object().end(); ++it)
            values.insert(it.key().toUpper(), row.value(it.key(), it.value()));
        for (const QString &column : std::as_const(l.key)) {
            if (!values.contains(column))
                row.refuse(column, QStringLiteral("falta no arquivo"));
        }
        l.rows.push_back(values);
    });
    return l;
}

} // namespace

const SettingsPackage::Setting *SettingsPackage::Company::setting(const QString &column) const
{
    for (const Setting &s : settings) {
        if (s.column.compare(column, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QJsonValue SettingsPackage::jsonValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QJsonValue::Null;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        return value.toString();
    }
}

const SettingsPackage::Company *SettingsPackage::company(double code) const
{
    for (const Company &c : companies) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

QByteArray SettingsPackage::toJson() const
{
    QJsonArray companyArray;
    for (const Company &c : companies) {
        QJsonArray settingArray;
        for (const Setting &s : c.settings) {
            QJsonObject o{{QStringLiteral("column"), s.column},
                          {QStringLiteral("set"), s.integration ? QStringLiteral("integration") : QStringLiteral("parameters")},
                          {QStringLiteral("page"), s.page},
                          {QStringLiteral("caption"), s.caption},
                          {QStringLiteral("value"), jsonValue(s.value)}};
            if (!s.stored.isNull())
                o.insert(QStringLiteral("stored"), jsonValue(s.stored));
            if (!s.description.isEmpty())
                o.insert(QStringLiteral("description"), s.description);
            settingArray.append(o);
        }
        QJsonArray listArray;
        for (const List &l : c.lists) {
            QJsonArray rows;
            for (const QVariantMap &row : l.rows) {
                QJsonObject o;
                for (auto it = row.begin(); it != row.end(); ++it)
                    o.insert(it.key(), jsonValue(it.value()));
                rows.append(o);
            }
            listArray.append(QJsonObject{{QStringLiteral("name"), l.name},
                                         {QStringLiteral("caption"), l.caption},
                                         {QStringLiteral("key"), ::toJson(l.key)},
                                         {QStringLiteral("rows"), rows}});
        }
        companyArray.append(QJsonObject{{QStringLiteral("code"), c.code},
                                        {QStringLiteral("name"), c.name},
                                        {QStringLiteral("settings"), settingArray},
                                        {QStringLiteral("lists"), listArray}});
    }
    const QJsonObject root{{QStringLiteral("format"), formatName},
                           {QStringLiteral("version"), version},
                           {QStringLiteral("moduleVersion"), moduleVersion},
                           {QStringLiteral("database"), database},
                           {QStringLiteral("exportedAt"), exportedAt},
                           {QStringLiteral("exportedBy"), exportedBy},
                           {QStringLiteral("companies"), companyArray}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SettingsPackage SettingsPackage::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw KorvaException(QStringLiteral("arquivo incompleto ou alterado: JSON inválido na posição %1 (%2)")
                                 .arg(error.offset)
                                 .arg(error.errorString()));
    if (!document.isObject())
        throw KorvaException(QStringLiteral("não é um pacote de configurações: o arquivo não é um objeto JSON"));
    const Reader root(document.object(), QStringLiteral("pacote"));
    if (root.object().value(QStringLiteral("format")).toString() != formatName)
        root.refuse(QStringLiteral("format"), QStringLiteral("não é um pacote de configurações (esperado \"%1\")").arg(formatName));
    SettingsPackage package;
    const double version = root.number(QStringLiteral("version"));
    if (version != int(version) || version < 1)
        root.refuse(QStringLiteral("version"), QStringLiteral("versão do formato inválida"));
    if (version > formatVersion)
        root.refuse(QStringLiteral("version"), QStringLiteral("o pacote é do formato %1, mais novo que o que este programa lê (%2); "
                                                              "atualize o módulo")
                                                   .arg(int(version))
                                                   .arg(formatVersion));
    package.version = int(version);
    package.moduleVersion = int(root.number(QStringLiteral("moduleVersion")));
    package.database = root.text(QStringLiteral("database"));
    package.exportedAt = root.text(QStringLiteral("exportedAt"));
    package.exportedBy = root.text(QStringLiteral("exportedBy"));
    root.each(QStringLiteral("companies"), [&](const Reader &r) {
        Company c;
        c.code = r.number(QStringLiteral("code"));
        c.name = r.text(QStringLiteral("name"), true);
        c.place = r.place() + QStringLiteral(" (empresa %1)").arg(qint64(c.code));
        r.each(QStringLiteral("settings"), [&](const Reader &s) {
            Setting setting = settingFrom(s);
            if (c.setting(setting.column))
                s.refuse(QStringLiteral("column"), QStringLiteral("a configuração %1 aparece duas vezes").arg(setting.column));
            c.settings.push_back(std::move(setting));
        });
        r.each(QStringLiteral("lists"), [&](const Reader &l) { c.lists.push_back(listFrom(l)); });
        if (package.company(c.code))
            r.refuse(QStringLiteral("code"), QStringLiteral("a empresa %1 aparece duas vezes").arg(qint64(c.code)));
        package.companies.push_back(std::move(c));
    });
    return package;
}

void SettingsPackage::write(const QString &path) const
{
    // Written whole or not at all: a package half written would later read as truncated.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson()) < 0 || !file.commit())
        throw KorvaException(QStringLiteral("%1: não foi possível gravar o pacote (%2)").arg(path, file.errorString()));
}

SettingsPackage SettingsPackage::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KorvaException(QStringLiteral("%1: não foi possível ler o pacote (%2)").arg(path, file.errorString()));
    if (file.size() > maximumSize)
        throw KorvaException(QStringLiteral("%1: arquivo grande demais para um pacote de configurações").arg(path));
    const QByteArray json = file.read(maximumSize + 1);
    try {
        return fromJson(json);
    } catch (const KorvaException &e) {
        throw KorvaException(QStringLiteral("%1: %2").arg(path, e.message()));
    }
}

// SPDX-License-Identifier: MIT
#include "DeploymentSettings.h"
#include "core/KorvaException.h"
#include "core/QuotedText.h"
#include "core/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cctype>

namespace {

// Far beyond any real settings file; a file larger than this is not one.
constexpr qint64 maxFileBytes = 1024 * 1024;
// The longest path the system opens.
constexpr int maxPathChars = 4096;
// Subject of the parse and value refusals below, where it fills %1 ahead of the file's path;
// RegularFile::read receives it too.
const QString fileWhat = QStringLiteral("O arquivo de configuração");

// The file's values by "section/key". Read anew each time, so a file that does not parse is
// refused on every reading, never only on the first one of a process.
class IniText
{
public:
    // Parses the whole text at once and throws at the first bad line, so an IniText that exists
    // has been read to its end. The path serves only the messages.
    IniText(const QString &file, const QByteArray &bytes) : m_file(file)
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        // The decoder replaces malformed bytes instead of stopping, so the error can be asked for
        // only after decoding. Without this test a password in another encoding would be accepted
        // with altered characters.
        if (utf8.hasError())
            throw KorvaException(QStringLiteral("%1 %2 não está em UTF-8.").arg(fileWhat, file));
        // Stays empty until the first heading, so a key above it is stored as "/key", which no
        // lookup in load() asks for.
        QString section;
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Trimming also drops the carriage return that splitting at line feeds leaves on files
            // with Windows line ends.
            const QString line = lines[i].trimmed();
            if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
                continue;
            // The size test keeps "[]" from opening a nameless section; it falls through to the
            // refusal below.
            if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
                section = line.mid(1, line.size() - 2).trimmed();
                continue;
            }
            // Only the first equals sign separates, so password=a=b gives the value a=b. A line
            // that starts with the sign has no key and is refused.
            const qsizetype equals = line.indexOf(u'=');
            const QString key = equals > 0 ? line.left(equals).trimmed() : QString();
            if (key.isEmpty() || line.startsWith(u'['))
                throw KorvaException(QStringLiteral("%1 %2 não pôde ser lido: a linha %3 não é [seção] nem chave=valor.")
                                         .arg(fileWhat, file, QString::number(i + 1)));
            // Comments are recognized only on lines of their own: "port=5432 ; main" keeps
            // everything after the sign and is later refused as a port.
            QString value = line.mid(equals + 1).trimmed();
            // Quotes keep blanks at either end of a value.
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"') && !value.endsWith(QLatin1String("\\\"")))
                value = value.mid(1, value.size() - 2);
            // Unescaping comes after the outer quotes are removed, so an escaped quote is not
            // taken for a closing one. A repeated key replaces the earlier value.
            m_values.insert(section + u'/' + key, unescaped(value));
        }
    }

    // The fallback covers an absent key only. A line "driver=" yields an empty string, which
    // load() refuses, while no such line yields QSQLITE.
    QString value(const QString &key, const QString &fallback = {}) const { return m_values.value(key, fallback); }
    QStringList keys(const QString &section) const
    {
        // The slash in the prefix keeps a section "services2" out of "services". The order is that
        // of the hash, thus unspecified.
        QStringList out;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (it.key().startsWith(section + u'/'))
                out << it.key().mid(section.size() + 1);
        }
        return out;
    }

    // A value of the wrong kind, named by its key.
    [[noreturn]] void refuse(const QString &key, const QString &expected) const
    {
        // The first slash parts section from key: ftp/ca_file is reported as ca_file in [ftp].
        const qsizetype slash = key.indexOf(u'/');
        throw KorvaException(QStringLiteral("%1 %2: o valor '%3' de %4 em [%5] não serve; %6.")
                                 .arg(fileWhat, m_file, QuotedText::prefix(value(key)), key.mid(slash + 1),
                                      key.left(slash), expected));
    }

private:
    // A backslash escapes the next character, as in settings a program wrote: \" and \\ a quote
    // and a backslash, \n \r \t those controls, \x and up to four hex digits any character.
    static QString unescaped(const QString &value)
    {
        static const QHash<QChar, QChar> escapes{{u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'}};
        QString out;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash that ends the value has nothing to escape and is kept as it is.
            if (value[i] != u'\\' || i + 1 == value.size()) {
                out += value[i];
            } else if (value[++i] == u'x') {
                // Here i stands on the x, so the digits run from i + 1 to i + 4 at most. They are
                // taken greedily: \x41B is the single character U+041B, not A followed by B;
                // \x0041B gives AB.
                qsizetype end = i + 1;
                while (end < value.size() && end < i + 5 && isxdigit(value[end].unicode()))
                    ++end;
                out += QChar(char16_t(value.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
                // Steps back to the last digit, because the loop's own increment moves on to the
                // character after it.
                i = end - 1;
            } else {
                out += escapes.value(value[i], value[i]);
            }
        }
        return out;
    }

    QString m_file;
    QHash<QString, QString> m_values;
};

} // namespace

QString DeploymentSettings::path()
{
    // A variable that is set but empty counts as unset and leads to the default place.
    const QString named = qEnvironmentVariable("KORVA_SETTINGS");
    if (!named.isEmpty())
        return named;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("korva/korva.ini"));
}

DeploymentSettings DeploymentSettings::load()
{
    DeploymentSettings settings;
    const QString file = path();
    const std::optional<RegularFile::Contents> contents = RegularFile::read(file, maxFileBytes, fileWhat);
    if (!contents)
        return settings;
    // Tested before parsing, so no value of a file open to others is ever used.
    if (contents->openToOthers)
        throw KorvaException(QStringLiteral("O arquivo de configuração %1 pode ser lido ou alterado por outros usuários. "
                                            "Restrinja o acesso ao dono do arquivo (chmod 600) e tente novamente.")
                                 .arg(file));
    const IniText ini(file, contents->bytes);
    const QString driver = QStringLiteral("database/driver");
    settings.connection.driver = ini.value(driver, QStringLiteral("QSQLITE"));
    if (settings.connection.driver != u"QSQLITE" && settings.connection.driver != u"QPSQL")
        ini.refuse(driver, QStringLiteral("use QSQLITE ou QPSQL"));
    settings.connection.databaseName = ini.value(QStringLiteral("database/name"));
    settings.connection.host = ini.value(QStringLiteral("database/host"));
    const QString port = QStringLiteral("database/port");
    if (const QString text = ini.value(port); !text.isEmpty()) {
        // Five digits at most keep toInt from overflowing, and signs or blanks are refused. 70000
        // passes the pattern and fails the range test; text that does not match becomes -1 and
        // meets the same refusal.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
        // 0 leaves the driver's own default, as an absent port does.
        const int number = digits.match(text).hasMatch() ? text.toInt() : -1;
        if (number < 0 || number > 65535)
            ini.refuse(port, QStringLiteral("use um número de porta de 1 a 65535 (0: a porta padrão)"));
        settings.connection.port = number;
    }
    settings.connection.userName = ini.value(QStringLiteral("database/user"));
    settings.connection.password = ini.value(QStringLiteral("database/password"));
    settings.rolePassword = ini.value(QStringLiteral("role/password"));
    const QString caFile = QStringLiteral("ftp/ca_file");
    if (const QString named = ini.value(caFile); !named.isEmpty()) {
        if (named.size() > maxPathChars)
            ini.refuse(caFile, QStringLiteral("um caminho tem no máximo %1 caracteres").arg(maxPathChars));
        // Resolved against the settings file's folder, not the working directory: certs/ca.pem
        // beside /etc/korva/korva.ini becomes /etc/korva/certs/ca.pem. An absolute path stays as
        // given.
        settings.ftpCaFile = QFileInfo(file).dir().absoluteFilePath(named);
    }
    // Keys of this section are copied without a check, so a misspelt name is not reported here.
    for (const QString &key : ini.keys(QStringLiteral("services")))
        settings.serviceNamespaces.insert(key, ini.value(QStringLiteral("services/") + key));
    return settings;
}

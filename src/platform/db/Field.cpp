// SPDX-License-Identifier: MIT
#include "Field.h"
#include "DatabaseError.h"
#include "FieldValueError.h"
#include "Query.h"
#include "core/FormatFloat.h"
#include "core/NumberText.h"
#include "core/FormatSettings.h"

#include <cmath>

// Gives typed and textual access to one column without holding its value: reads fetch it from the
// query by column index, and writes are converted to the column's type before the query stores
// them. Texts that hold numbers or dates are parsed on reading, and a text that cannot be parsed
// throws.
QVariant Field::value() const
{
    return m_query->currentValue(m_index);
}

QVariant Field::oldValue() const
{
    return m_query->currentOldValue(m_index);
}

QString Field::toText(const QVariant &value)
{
    if (value.isNull())
        return {};
    const FormatSettings &fs = FormatSettings::global();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers below 1e15 print as integers, so 1500000.0 gives "1500000" without an
        // exponent; 0.5 goes on to the 15-digit form with the process-wide decimal separator.
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15).replace(u'.', fs.decimalSeparator);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const QString day = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight counts as a date without a time and shows the day alone.
        return dt.time() == QTime(0, 0) ? day : day + dt.time().toString(QStringLiteral(" HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

double Field::parseNumber(const QString &text) const
{
    if (const std::optional<double> number = NumberText::value(text.trimmed()))
        return *number;
    throw FieldValueError(text, m_name);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    return v.typeId() == QMetaType::QString ? parseNumber(v.toString()) : v.toDouble();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString();
    // The first 19 characters leave out fractions of a second. A bare "2024-03-05" fails this
    // pattern and is read below as that day at midnight.
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("'%1' não é uma data válida").arg(QuotedText::prefix(t)));
    return d;
}

QString Field::displayText(const QVariant &v) const
{
    if (!v.isNull() && !m_displayFormat.isEmpty() && m_dataType == FieldType::Float && v.canConvert<double>())
        return formatFloat(m_displayFormat, v.toDouble());
    return toText(v);
}

QVariant Field::converted(const QVariant &v) const
{
    // NULL and empty text both end as an invalid QVariant, whatever the column type.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return {};
    switch (m_dataType) {
    case FieldType::Float:
        if (v.typeId() == QMetaType::QString)
            return parseNumber(v.toString());
        if (v.canConvert<double>())
            return v.toDouble();
        break;
    case FieldType::String:
    case FieldType::Memo:
        // Goes through toText() so that 5.0 is stored as "5" and decimals get the process-wide
        // separator.
        if (v.typeId() == QMetaType::Double)
            return toText(v);
        return v.toString();
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        break;
    default:
        break;
    }
    return v;
}

void Field::setValue(const QVariant &v)
{
    if (m_readOnly)
        throw DatabaseError(QStringLiteral("O campo '%1' não pode ser modificado").arg(m_name));
    // The conversion comes first, so a text that is no number throws before the query's row is
    // touched.
    m_query->setFieldValue(m_index, converted(v));
    if (m_dataType == FieldType::Blob || m_dataType == FieldType::Memo)
        m_modified = true;
}

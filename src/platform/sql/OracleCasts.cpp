// SPDX-License-Identifier: MIT
#include "OracleCasts.h"
#include "SqlTree.h"

#include <QHash>

namespace {

using L1 = QLatin1StringView;
using Kind = SqlToken::Kind;

SqlNode number(const QString &text) { return SqlNode::leaf(Kind::Number, text); }
SqlNode comma() { return SqlNode::symbol(QStringLiteral(", ")); }

// The numbers and the unit word (CHAR, BYTE) of a type's size: "(10 CHAR)", "(5, 2)".
struct Size
{
    QStringList numbers;
    QString unit;
};

// Looks at the group's direct children and drops commas and blanks: (5, 2) gives the numbers 5 and
// 2 and an empty unit, (10 CHAR) gives 10 and CHAR. The numbers stay text, as they go back into
// the SQL unchanged.
Size sizeOf(const SqlNode &group)
{
    Size size;
    for (const SqlNode &n : group.kids) {
        if (n.isKind(Kind::Number))
            size.numbers << n.token.text;
        else if (n.isKind(Kind::Word))
            size.unit = n.token.text.toUpper();
    }
    return size;
}

SqlSeq call(const QString &function, SqlSeq args)
{
    return {SqlNode::word(function), SqlNode::makeGroup(std::move(args))};
}

// The replacement of CAST(value AS type), or nothing where the CAST stays as written.
SqlSeq rewritten(const SqlSeq &value, const QString &type, const SqlNode *sizeGroup, bool typeNames)
{
    const Size size = sizeGroup ? sizeOf(*sizeGroup) : Size{};
    SqlSeq args = value;
    // A VARCHAR2 without exactly one number in its size passes through the branches below. It is
    // not a key of `kin` either, so the CAST stays as written.
    if ((type == u"VARCHAR2" || type == u"NVARCHAR2" || type == u"VARCHAR") && size.numbers.size() == 1) {
        // The flag becomes the third argument: 1 counts characters, 0 does not. VARCHAR2(10 CHAR)
        // and NVARCHAR2(10) pass 1, VARCHAR2(10) and VARCHAR2(10 BYTE) pass 0.
        const bool characters = size.unit == u"CHAR" || type.startsWith(u'N');
        args.insert(args.end(), {comma(), number(size.numbers.first()), comma(), number(characters ? QStringLiteral("1") : QStringLiteral("0")),
                                 comma(), SqlNode::word(QStringLiteral("NULL"))});
        return call(QStringLiteral("ORA_VARCHAR2"), std::move(args));
    }
    // CHAR(n) is blank-padded to its length.
    if ((type == u"CHAR" || type == u"NCHAR") && size.numbers.size() <= 1) {
        // CHAR without a size is one long, so CAST(x AS CHAR) becomes ORA_RPAD(ORA_VARCHAR2(x, 1,
        // 0, NULL), 1). The size check sits inside the padding and so sees the value before blanks
        // are added.
        const QString length = size.numbers.isEmpty() ? QStringLiteral("1") : size.numbers.first();
        const bool characters = size.unit == u"CHAR" || type.startsWith(u'N');
        args.insert(args.end(), {comma(), number(length), comma(), number(characters ? QStringLiteral("1") : QStringLiteral("0")),
                                 comma(), SqlNode::word(QStringLiteral("NULL"))});
        return call(QStringLiteral("ORA_RPAD"), {SqlNode::word(QStringLiteral("ORA_VARCHAR2")), SqlNode::makeGroup(std::move(args)),
                                                 comma(), number(length)});
    }
    if (type == u"DATE" && !sizeGroup)
        return call(QStringLiteral("ORA_TO_DATE"), std::move(args));
    if (type == u"NUMBER" || type == u"DECIMAL" || type == u"NUMERIC") {
        SqlSeq read = call(QStringLiteral("ORA_TO_NUMBER"), std::move(args));
        if (size.numbers.isEmpty())
            return read;
        if (typeNames) { // the engine rounds to the scale and checks the precision itself
            SqlSeq cast = read;
            // The numbers can be non-empty only when a group was given, so the dereference holds.
            // The group is reused as written: NUMBER(5, 2) ends as AS NUMERIC(5, 2).
            cast.insert(cast.end(), {SqlNode::space(), SqlNode::word(QStringLiteral("AS NUMERIC")), *sizeGroup});
            return call(QStringLiteral("CAST"), std::move(cast));
        }
        // A size without a scale means scale 0: NUMBER(5) gives ORA_NUMBER(ORA_TO_NUMBER(x), 5, 0,
        // NULL).
        read.insert(read.end(), {comma(), number(size.numbers.first()), comma(),
                                 number(size.numbers.size() > 1 ? size.numbers.at(1) : QStringLiteral("0")), comma(),
                                 SqlNode::word(QStringLiteral("NULL"))});
        return call(QStringLiteral("ORA_NUMBER"), std::move(read));
    }
    if (!typeNames)
        return {};
    // The size is not carried over to the kin, so CAST(x AS RAW(16)) becomes CAST(x AS BYTEA).
    static const QHash<QString, QString> kin = {
        {QStringLiteral("CLOB"), QStringLiteral("TEXT")},          {QStringLiteral("NCLOB"), QStringLiteral("TEXT")},
        {QStringLiteral("BLOB"), QStringLiteral("BYTEA")},         {QStringLiteral("RAW"), QStringLiteral("BYTEA")},
        {QStringLiteral("BINARY_DOUBLE"), QStringLiteral("DOUBLE PRECISION")},
        {QStringLiteral("BINARY_FLOAT"), QStringLiteral("REAL")}, {QStringLiteral("FLOAT"), QStringLiteral("FLOAT")}};
    const auto it = kin.constFind(type);
    if (it == kin.cend())
        return {};
    SqlSeq cast = value;
    cast.insert(cast.end(), {SqlNode::space(), SqlNode::word(QStringLiteral("AS ") + it.value())});
    return call(QStringLiteral("CAST"), std::move(cast));
}

} // namespace

// Edits `seq` in place. A CAST that stays as written is stepped over as a word, and the loop then
// meets its group and looks for casts inside it.
void OracleCasts::rewrite(SqlSeq &seq, bool typeNames)
{
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].group) {
            rewrite(seq[i].kids, typeNames);
            continue;
        }
        if (!seq[i].isWord(L1("CAST")))
            continue;
        const size_t g = SqlTree::next(seq, i + 1);
        if (g >= seq.size() || !seq[g].group)
            continue;
        const SqlSeq &kids = seq[g].kids;
        size_t as = SqlTree::npos;
        // An AS inside nested parentheses belongs to a deeper group and is not met here. Of
        // several at this level, the last one counts.
        for (size_t k = 0; k < kids.size(); ++k) {
            if (kids[k].isWord(L1("AS")))
                as = k;
        }
        // Without an AS the position is set past the end, which the next test rejects, so npos + 1
        // is not computed.
        const size_t type = as == SqlTree::npos ? kids.size() : SqlTree::next(kids, as + 1);
        if (type >= kids.size() || !kids[type].isKind(Kind::Word))
            continue;
        const size_t size = SqlTree::next(kids, type + 1);
        const SqlNode *sizeGroup = size < kids.size() && kids[size].group ? &kids[size] : nullptr;
        if (size < kids.size() && !sizeGroup)
            continue; // DOUBLE PRECISION, TIMESTAMP WITH TIME ZONE...: the engine's own
        SqlSeq replacement = rewritten(SqlTree::slice(kids, 0, as), kids[type].token.text.toUpper(), sizeGroup, typeNames);
        if (replacement.empty())
            continue;
        // `kids` and `sizeGroup` point into the nodes erased here, so the replacement has to be
        // complete, built from copies, before this step.
        seq.erase(seq.begin() + qsizetype(i), seq.begin() + qsizetype(g) + 1);
        seq.insert(seq.begin() + qsizetype(i), replacement.begin(), replacement.end());
        // Leaves i on the last inserted node, so the loop goes on behind the replacement.
        i += replacement.size() - 1;
    }
}

// SPDX-License-Identifier: MIT
#include "AlterSession.h"
#include "SqlTranslationError.h"
#include "SqlTree.h"

namespace {

using L1 = QLatin1StringView;

} // namespace

bool AlterSession::is(const SqlSeq &seq)
{
    const size_t alter = SqlTree::next(seq, 0);
    const size_t session = SqlTree::next(seq, alter + 1);
    // The bound is tested first, so a statement with fewer than two words is not indexed past its
    // end.
    return session < seq.size() && seq[alter].isWord(L1("ALTER")) && seq[session].isWord(L1("SESSION"));
}

SqlSeq AlterSession::calls(const SqlSeq &seq, const QString &statement)
{
    const auto refuse = [&statement](const QString &what) { throw SqlTranslationError(what, statement); };
    // Steps over the first two words without looking at them; the caller is expected to have asked
    // is() beforehand.
    size_t i = SqlTree::next(seq, SqlTree::next(seq, SqlTree::next(seq, 0) + 1) + 1);
    if (i >= seq.size() || !seq[i].isWord(L1("SET")))
        refuse(QStringLiteral("ALTER SESSION sem SET"));
    // These two nodes are the baseline for the size checks below: more than two means a call is
    // already there and needs a comma, exactly two means no setting was found.
    SqlSeq out{SqlNode::word(QStringLiteral("SELECT")), SqlNode::space()};
    for (i = SqlTree::next(seq, i + 1); i < seq.size(); i = SqlTree::next(seq, i + 1)) {
        if (seq[i].isSymbol(L1(";")))
            continue;
        const size_t equals = SqlTree::next(seq, i + 1);
        const size_t value = SqlTree::next(seq, equals + 1);
        if (value >= seq.size() || !seq[i].isKind(SqlToken::Kind::Word) || !seq[equals].isSymbol(L1("="))
            || !(SqlTree::isName(seq[value]) || seq[value].isKind(SqlToken::Kind::String)))
            refuse(QStringLiteral("ALTER SESSION SET ") + SqlTree::print(SqlTree::slice(seq, i, seq.size())).trimmed());
        const QString name = seq[i].token.text.toUpper();
        if (name != u"NLS_DATE_LANGUAGE")
            refuse(QStringLiteral("ALTER SESSION SET ") + name);
        // The quotes are cut off and doubled ones halved, so 'D''Or' gives D'Or, the bare text an
        // unquoted name would give.
        const QString text = seq[value].isKind(SqlToken::Kind::String)
            ? seq[value].token.text.mid(1, seq[value].token.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"))
            : SqlTree::nameText(seq[value]);
        if (out.size() > 2)
            out.push_back(SqlNode::symbol(QStringLiteral(", ")));
        out.push_back(SqlNode::word(QStringLiteral("ORA_SET_NLS")));
        out.push_back(SqlNode::makeGroup({SqlTree::stringLiteral(name), SqlNode::symbol(QStringLiteral(", ")),
                                          SqlTree::stringLiteral(text)}));
        // Moves to the value so that the loop's step lands on the next setting.
        i = value;
    }
    // Reached for a bare SET or one followed by just a semicolon, where SELECT would have nothing
    // to select.
    if (out.size() == 2)
        refuse(QStringLiteral("ALTER SESSION SET sem parâmetro"));
    return out;
}

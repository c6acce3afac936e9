// SPDX-License-Identifier: MIT
#include "OracleExpressions.h"
#include "OracleFormat.h"
#include "SqlTree.h"

#include <memory>

namespace {

using TokenKind = SqlToken::Kind;
using Type = SqlCatalog::Type;
using L1 = QLatin1StringView;

// Words that never start an operand.
bool isKeyword(const SqlNode &n)
{
    return SqlTree::isKeyword(n, SqlTree::NotOperand);
}

bool isComparison(const SqlNode &n)
{
    for (const char *op : {"=", "<>", "!=", "^=", "<", ">", "<=", ">="}) {
        if (n.isSymbol(L1(op)))
            return true;
    }
    return false;
}

// 0 marks a node that is no chain operator and so ends a chain. || shares its level with + and -,
// so 1 + 2 || 3 is read from left to right as (1 + 2) || 3.
int precedence(const SqlNode &n)
{
    if (n.isSymbol(L1("*")) || n.isSymbol(L1("/")))
        return 2;
    if (n.isSymbol(L1("+")) || n.isSymbol(L1("-")) || n.isSymbol(L1("||")))
        return 1;
    return 0;
}

// The keys are the same five operators to which precedence() gives a level. An operator added
// there needs its function here too, because an empty name would make Expr::print() take the node
// for a leaf.
QString functionOf(const QString &op)
{
    static const QHash<QString, QString> names = {{QStringLiteral("+"), QStringLiteral("ORA_ADD")},
                                                  {QStringLiteral("-"), QStringLiteral("ORA_SUB")},
                                                  {QStringLiteral("*"), QStringLiteral("ORA_MUL")},
                                                  {QStringLiteral("/"), QStringLiteral("ORA_DIV")},
                                                  {QStringLiteral("||"), QStringLiteral("ORA_CONCAT")}};
    return names.value(op);
}

// The type an application function returns, where it has one.
Type resultType(const QString &function)
{
    // ORA_ADD and ORA_SUB are left out, so their type stays Unknown: a date plus a number is a
    // date, but a date minus a date is a number, and the name alone cannot tell.
    static const QHash<QString, Type> types = {
        {QStringLiteral("ORA_SYSDATE"), Type::Date},       {QStringLiteral("ORA_TO_DATE"), Type::Date},
        {QStringLiteral("ORA_ADD_MONTHS"), Type::Date},    {QStringLiteral("ORA_LAST_DAY"), Type::Date},
        {QStringLiteral("ORA_NEXT_DAY"), Type::Date},      {QStringLiteral("ORA_TO_NUMBER"), Type::Number},
        {QStringLiteral("ORA_MOD"), Type::Number},         {QStringLiteral("ORA_MUL"), Type::Number},
        {QStringLiteral("ORA_DIV"), Type::Number},         {QStringLiteral("ORA_MONTHS_BETWEEN"), Type::Number},
        {QStringLiteral("LENGTH"), Type::Number},          {QStringLiteral("ORA_LENGTH"), Type::Number},
        {QStringLiteral("ORA_REMAINDER"), Type::Number},          {QStringLiteral("ORA_INSTR"), Type::Number},
        {QStringLiteral("COUNT"), Type::Number},           {QStringLiteral("ORA_TO_CHAR"), Type::Text},
        {QStringLiteral("ORA_CONCAT"), Type::Text},        {QStringLiteral("ORA_UPPER"), Type::Text},
        {QStringLiteral("ORA_LOWER"), Type::Text},         {QStringLiteral("ORA_SUBSTR"), Type::Text},
        {QStringLiteral("ORA_TRIM"), Type::Text},          {QStringLiteral("ORA_RPAD"), Type::Text},
        {QStringLiteral("ORA_LPAD"), Type::Text}};
    return types.value(function, Type::Unknown);
}

SqlSeq call(const QString &function, SqlSeq args)
{
    return {SqlNode::word(function), SqlNode::makeGroup(std::move(args))};
}

constexpr auto trimSpaces = &SqlTree::trimSpaces;

// Expects a String node with its quotes. It strips them and undoes the doubling: 'D''X' gives D'X.
QString literalText(const SqlNode &n)
{
    return n.token.text.mid(1, n.token.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

// The operator and the blanks around it form a single node. insertValues() counts on this when it
// cuts the column and the operator off an assignment.
SqlSeq joined(const SqlSeq &left, const QString &op, const SqlSeq &right)
{
    SqlSeq out = left;
    out.push_back(SqlNode::symbol(u' ' + op + u' '));
    out.insert(out.end(), right.begin(), right.end());
    return out;
}

// A number literal as NUMERIC, so that a bind meeting it is not typed a whole number.
SqlSeq asNumeric(const SqlSeq &number)
{
    return call(QStringLiteral("CAST"), joined(number, QStringLiteral("AS"), {SqlNode::word(QStringLiteral("NUMERIC"))}));
}

} // namespace

// `catalog` may be null: columns then have no known type and INSERT values are left alone.
// `operatorCalls` picks between two outputs, operators written as ORA_ calls, or operators kept
// with just the text operands of arithmetic converted.
OracleExpressions::OracleExpressions(const SqlCatalog *catalog, Tables tables, Refuse refuse, bool operatorCalls)
    : m_catalog(catalog), m_tables(std::move(tables)), m_refuse(std::move(refuse)), m_operatorCalls(operatorCalls)
{
}

OracleExpressions::Tables OracleExpressions::tablesOf(const SqlSeq &seq)
{
    Tables out;
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].group) {
            out.unite(tablesOf(seq[i].kids));
            continue;
        }
        static const char *const before[] = {"FROM", "JOIN", "UPDATE", "INTO"};
        if (std::none_of(std::begin(before), std::end(before), [&](const char *w) { return seq[i].isWord(L1(w)); }))
            continue;
        const bool list = seq[i].isWord(L1("FROM"));
        // FROM may go on with a comma and another table, so j moves on from there. After JOIN,
        // UPDATE or INTO one table is read and the loop ends.
        for (size_t j = SqlTree::next(seq, i + 1); j < seq.size();) {
            if (!SqlTree::isName(seq[j]) || isKeyword(seq[j]))
                break;
            size_t k = j;
            QString table = SqlTree::nameText(seq[j]);
            while (k + 2 < seq.size() && seq[k + 1].isSymbol(L1(".")) && SqlTree::isName(seq[k + 2])) {
                k += 2;
                table += u'.' + SqlTree::nameText(seq[k]);
            }
            out.insert(table, table);
            // The last part is a key as well, since a column may be qualified by the bare table
            // name. For a table without a schema this adds the same pair again, and column()
            // removes such duplicates.
            out.insert(table.section(u'.', -1), table);
            size_t a = SqlTree::next(seq, k + 1);
            if (a < seq.size() && seq[a].isWord(L1("AS")))
                a = SqlTree::next(seq, a + 1);
            if (a < seq.size() && SqlTree::isName(seq[a]) && !isKeyword(seq[a]) && !seq[a].isWord(L1("WHERE"))) {
                out.insert(SqlTree::nameText(seq[a]), table);
                a = SqlTree::next(seq, a + 1);
            }
            if (!list || a >= seq.size() || !seq[a].isSymbol(L1(",")))
                break;
            j = SqlTree::next(seq, a + 1);
        }
    }
    return out;
}

// End (exclusive) of the operand that starts at `i`, or npos when none starts there.
size_t OracleExpressions::operandEnd(const SqlSeq &seq, size_t i) const
{
    if (i >= seq.size())
        return SqlTree::npos;
    const SqlNode &n = seq[i];
    // A sign belongs to the operand behind it, so -X ends where X ends. A sign with nothing usable
    // after it gives npos.
    if (n.isSymbol(L1("-")) || n.isSymbol(L1("+")))
        return operandEnd(seq, SqlTree::next(seq, i + 1));
    if (n.group || n.isKind(TokenKind::String) || n.isKind(TokenKind::Number) || n.isKind(TokenKind::Bind))
        return i + 1;
    // Counts nested CASE words so that the inner END does not close the outer one: in CASE WHEN A
    // THEN CASE ... END END the operand ends after the second END.
    if (n.isWord(L1("CASE"))) {
        int depth = 0;
        for (size_t k = i; k < seq.size(); ++k) {
            if (seq[k].isWord(L1("CASE")))
                ++depth;
            else if (seq[k].isWord(L1("END")) && --depth == 0)
                return k + 1;
        }
        m_refuse(QStringLiteral("CASE sem END"));
    }
    if (!SqlTree::isName(n) || isKeyword(n))
        return SqlTree::npos;
    // Takes a dotted name as a whole, then its argument group if one follows: PKG.F (X) is one
    // operand. A word that may stand before a group without being a function keeps the group out.
    while (i + 2 < seq.size() && seq[i + 1].isSymbol(L1(".")) && SqlTree::isName(seq[i + 2]))
        i += 2;
    const size_t g = SqlTree::next(seq, i + 1);
    if (g < seq.size() && seq[g].group && !SqlTree::isKeywordBeforeGroup(seq[i]))
        return g + 1;
    return i + 1;
}

// End of the arithmetic chain `operand (op operand)*` that starts at `i`.
size_t OracleExpressions::chainEnd(const SqlSeq &seq, size_t i) const
{
    // An operator without an operand behind it is left outside, so the end stays after the last
    // complete operand. npos comes back when not even the first operand exists.
    size_t end = operandEnd(seq, i);
    while (end != SqlTree::npos) {
        const size_t op = SqlTree::next(seq, end);
        if (op >= seq.size() || precedence(seq[op]) == 0)
            break;
        const size_t after = operandEnd(seq, SqlTree::next(seq, op + 1));
        if (after == SqlTree::npos)
            break;
        end = after;
    }
    return end;
}

// One node of the operator tree that chain() builds. An empty `function` marks a leaf with its
// nodes; otherwise `left` and `right` are both set and `nodes` is unused.
struct OracleExpressions::Expr
{
    SqlSeq nodes;     // a leaf: the operand as written
    QString function; // or an operator applied to two expressions
    std::unique_ptr<Expr> left, right;

    SqlSeq print() const
    {
        if (function.isEmpty())
            return nodes;
        // Concatenation folds from the left, so a nested ORA_CONCAT made by the chain itself is on
        // the left side. Its argument group is the last node that call() returns, and its children
        // are taken over as the first arguments.
        SqlSeq args;
        // a || b || c is one ORA_CONCAT(a, b, c).
        if (function == u"ORA_CONCAT" && left->function == function)
            args = left->print().back().kids;
        else
            args = left->print();
        args.push_back(SqlNode::symbol(QStringLiteral(", ")));
        const SqlSeq r = right->print();
        args.insert(args.end(), r.begin(), r.end());
        return call(function, std::move(args));
    }
};

// The chain [from, to) as nested calls, * and / binding tighter than + - ||, each left to right.
SqlSeq OracleExpressions::chain(const SqlSeq &seq, size_t from, size_t to, bool *changed) const
{
    if (!m_operatorCalls)
        return numbersInArithmetic(seq, from, to, changed);
    // There is one operand more than there are operators, and ops[k] stands between operands[k]
    // and operands[k + 1]. `to` must come from chainEnd(), which ensures that an operand starts
    // wherever this loop expects one.
    std::vector<std::unique_ptr<Expr>> operands;
    std::vector<QString> ops;
    std::vector<int> levels;
    for (size_t i = from;;) {
        const size_t end = operandEnd(seq, i);
        auto leaf = std::make_unique<Expr>();
        leaf->nodes = SqlTree::slice(seq, i, end);
        trimSpaces(leaf->nodes);
        if (!leaf->nodes.empty() && leaf->nodes.front().isWord(L1("CASE")))
            leaf->nodes = {SqlNode::makeGroup(std::move(leaf->nodes))}; // so its insides are rewritten too
        operands.push_back(std::move(leaf));
        const size_t op = SqlTree::next(seq, end);
        if (op >= to)
            break;
        ops.push_back(seq[op].token.text);
        levels.push_back(precedence(seq[op]));
        i = SqlTree::next(seq, op + 1);
    }
    // Folds level 2 first, then level 1. For A + B * C - D the first pass joins B and C, and the
    // second gives ORA_SUB(ORA_ADD(A, ORA_MUL(B, C)), D). After a fold k stays, because the next
    // operator has moved into its place; this keeps equal levels going from left to right.
    for (int level : {2, 1}) {
        for (size_t k = 0; k < ops.size();) {
            if (levels[k] != level) {
                ++k;
                continue;
            }
            auto node = std::make_unique<Expr>();
            node->function = functionOf(ops[k]);
            node->left = std::move(operands[k]);
            node->right = std::move(operands[k + 1]);
            operands[k] = std::move(node);
            operands.erase(operands.begin() + qsizetype(k) + 1);
            ops.erase(ops.begin() + qsizetype(k));
            levels.erase(levels.begin() + qsizetype(k));
        }
    }
    // Both levels are used up, so no operator is left and the single remaining operand is the root
    // of the tree.
    return operands.front()->print();
}

// The chain [from, to) with its operators as written, but text operands of + - * / turned into
// numbers, as Oracle reads them there; `changed` tells whether any was.
SqlSeq OracleExpressions::numbersInArithmetic(const SqlSeq &seq, size_t from, size_t to, bool *changed) const
{
    // || is not arithmetic: an operand that touches nothing but || keeps its text.
    const auto arithmetic = [](const SqlNode &n) { return precedence(n) > 0 && !n.isSymbol(L1("||")); };
    Operand number;
    number.type = Type::Number;
    SqlSeq out;
    bool converted = false, afterArithmetic = false;
    for (size_t i = from;;) {
        const size_t end = operandEnd(seq, i);
        const size_t op = SqlTree::next(seq, end);
        Operand o = operand(SqlTree::slice(seq, i, end));
        // An operand is in arithmetic when the operator on either side of it is, hence the flag
        // carried over from the previous turn. In QT * '1,5' the literal is the last operand and
        // is converted through that flag to 1.5.
        if ((afterArithmetic || (op < to && arithmetic(seq[op])))
            && (o.kind == Kind::TextLiteral || (o.kind == Kind::Column && o.type == Type::Text))) {
            convertFor(o, number);
            converted = true;
        }
        out.insert(out.end(), o.nodes.begin(), o.nodes.end());
        if (op >= to)
            break;
        out.push_back(SqlNode::symbol(u' ' + seq[op].token.text + u' '));
        afterArithmetic = arithmetic(seq[op]);
        i = SqlTree::next(seq, op + 1);
    }
    if (changed)
        *changed = converted;
    // The rebuilt chain has uniform blanks around its operators. When nothing was converted, the
    // original nodes are returned instead, so the text stays as the statement had it.
    if (converted)
        return out;
    SqlSeq asWritten = SqlTree::slice(seq, from, to);
    trimSpaces(asWritten);
    return asWritten;
}

SqlCatalog::Column OracleExpressions::column(const SqlSeq &nodes) const
{
    if (!m_catalog)
        return {};
    QStringList names;
    for (const SqlNode &n : nodes) {
        if (SqlTree::isName(n))
            names << SqlTree::nameText(n);
    }
    QStringList tables;
    if (names.size() == 1) {
        for (const QString &t : m_tables)
            tables << t;
    } else {
        tables = m_tables.values(names.mid(0, names.size() - 1).join(u'.'));
    }
    tables.removeDuplicates();
    SqlCatalog::Column found;
    for (const QString &t : std::as_const(tables)) {
        const SqlCatalog::Column c = m_catalog->column(t, names.last());
        // Unknown is the answer of a table without such a column, so it does not count as a
        // candidate.
        if (c.type == Type::Unknown)
            continue;
        if (found.type != Type::Unknown && (found.type != c.type || found.notNull != c.notNull))
            return {}; // the same name in two tables, unlike: it cannot be told which
        found = c;
    }
    return found;
}

// Sorts an operand into a kind and, where it can be told, a type. What no branch recognises, such
// as a parenthesised expression, keeps the defaults of Operand, and the callers then mostly leave
// it as written.
OracleExpressions::Operand OracleExpressions::operand(SqlSeq nodes) const
{
    Operand o;
    trimSpaces(nodes);
    o.nodes = std::move(nodes);
    const SqlSeq &n = o.nodes;
    size_t first = SqlTree::next(n, 0);
    if (first >= n.size())
        return o;
    // A sign followed by just a number is still a number literal: -5 counts as one, -QT does not.
    const bool signedNumber = (n[first].isSymbol(L1("-")) || n[first].isSymbol(L1("+")))
        && SqlTree::next(n, first + 1) == n.size() - 1 && n.back().isKind(TokenKind::Number);
    if (n.size() == 1 && n[0].isKind(TokenKind::String)) {
        o.kind = Kind::TextLiteral;
        o.type = Type::Text;
    } else if ((n.size() == 1 && n[0].isKind(TokenKind::Number)) || signedNumber) {
        o.kind = Kind::NumberLiteral;
        o.type = Type::Number;
    } else if (n.size() == 1 && n[0].isKind(TokenKind::Bind)) {
        o.kind = Kind::Bind;
    } else if (n.size() == 1 && n[0].isWord(L1("NULL"))) {
        o.kind = Kind::Null;
    } else if (n.back().group && n.size() >= 2 && n.front().isKind(TokenKind::Word)) {
        // The type of a call comes from its first word, so ORA_LENGTH(X) is a number. A function
        // that is not in the table stays Unknown.
        o.type = resultType(n.front().token.text.toUpper());
    } else if (std::all_of(n.begin(), n.end(), [](const SqlNode &x) { return SqlTree::isName(x) || x.isSymbol(L1(".")); })) {
        o.kind = Kind::Column;
        o.declared = column(n);
        o.type = o.declared.type;
        o.notNull = o.declared.notNull;
    }
    return o;
}

// A bind's value is a typed value of the caller; the engine that types binds by their use
// converts them itself.
bool OracleExpressions::isConvertedBind(const Operand &o) const
{
    return o.kind == Kind::Bind && m_operatorCalls;
}

// Oracle converts text compared with a number into a number, and text compared with a date
// into a date with the session's format.
void OracleExpressions::convertFor(Operand &text, const Operand &other) const
{
    if (other.type == Type::Number) {
        if (text.kind == Kind::TextLiteral) {
            try {
                // Written as the decimal it is: through a double, 1,005 would be 1.00499999...
                const QString literal = literalText(text.nodes.front()).trimmed();
                // Called for its exception alone: the result is dropped and the literal's own
                // digits are kept, with the comma turned into a point. '1,5' thus becomes the
                // number 1.5.
                OracleFormat::toNumber(literal);
                text.nodes = {SqlNode::leaf(TokenKind::Number, QString(literal).replace(u',', u'.'))};
                return;
            } catch (const std::exception &) {
                // not a number: raise Oracle's error when the statement runs, as Oracle does
            }
        }
        // Reached by columns, binds and literals that are no number; the conversion then happens
        // while the statement runs.
        text.nodes = call(QStringLiteral("ORA_TO_NUMBER"), text.nodes);
    } else if (other.type == Type::Date) {
        text.nodes = call(QStringLiteral("ORA_TO_DATE"), text.nodes);
    }
}

// Returns the whole rewritten comparison, or an empty sequence to say that nothing needs
// converting. Callers test for empty and keep their own nodes in that case. The order of the cases
// matters: two literals are settled before one of them could be taken for the text side of a mixed
// pair.
SqlSeq OracleExpressions::comparison(Operand left, const QString &op, Operand right) const
{
    auto joined = [&op](const SqlSeq &l, const SqlSeq &r) { return ::joined(l, op, r); };
    const auto isTextValue = [this](const Operand &o) { return o.kind == Kind::TextLiteral || isConvertedBind(o); };
    if (left.kind == Kind::TextLiteral && right.kind == Kind::TextLiteral) {
        // Two CHAR literals: the shorter is padded with blanks.
        for (Operand *o : {&left, &right}) {
            // Trimming stands in for padding, and the two agree as long as no character sorts
            // below a blank. Padded, 'A' is greater than 'A' followed by a tab; trimmed, it would
            // be smaller. Such literals are therefore refused.
            const QString t = literalText(o->nodes.front());
            if (std::any_of(t.begin(), t.end(), [](QChar c) { return c < u' '; }))
                m_refuse(QStringLiteral("comparação de literais com caracteres de controle"));
            qsizetype end = t.size();
            // Trailing blanks go, but one character stays: 'AB  ' is compared as 'AB', while a
            // literal of three blanks becomes one blank and does not shrink to ''.
            while (end > 1 && t.at(end - 1) == u' ')
                --end;
            o->nodes = {SqlTree::stringLiteral(t.left(end))};
        }
        return joined(left.nodes, right.nodes);
    }
    // The text side is converted and the number or date side stays as it is: QT = '1,5' becomes QT
    // = 1.5. The mirrored case follows.
    if (isTextValue(right) && (left.type == Type::Number || left.type == Type::Date)) {
        convertFor(right, left);
        return joined(left.nodes, right.nodes);
    }
    if (isTextValue(left) && (right.type == Type::Number || right.type == Type::Date)) {
        convertFor(left, right);
        return joined(left.nodes, right.nodes);
    }
    // A text column against a number: Oracle reads the column as a number.
    if (left.kind == Kind::Column && left.type == Type::Text && right.type == Type::Number && right.kind != Kind::Bind)
        return joined(call(QStringLiteral("ORA_TO_NUMBER"), left.nodes), right.nodes);
    if (right.kind == Kind::Column && right.type == Type::Text && left.type == Type::Number && left.kind != Kind::Bind)
        return joined(left.nodes, call(QStringLiteral("ORA_TO_NUMBER"), right.nodes));
    // A value of unknown type against text: converted by what the value turns out to be.
    if (!m_catalog || !m_operatorCalls)
        return {};
    const bool unknownLeft = left.type == Type::Unknown && left.kind != Kind::Null && left.kind != Kind::Bind;
    const bool unknownRight = right.type == Type::Unknown && right.kind != Kind::Null && right.kind != Kind::Bind;
    if ((unknownLeft && isTextValue(right)) || (unknownRight && isTextValue(left))) {
        // The operator is kept and moves to a test against 0: F(X) > '5' becomes ORA_CMP(F(X),
        // '5') > 0. This needs ORA_CMP to give a negative, zero or positive result in the order of
        // its arguments.
        SqlSeq args = left.nodes;
        args.push_back(SqlNode::symbol(QStringLiteral(", ")));
        args.insert(args.end(), right.nodes.begin(), right.nodes.end());
        return joined(call(QStringLiteral("ORA_CMP"), std::move(args)), {SqlNode::leaf(TokenKind::Number, QStringLiteral("0"))});
    }
    return {}; // the engine compares these as Oracle does
}

// column = value in an UPDATE: the value is converted to the column's type, as Oracle does, and
// where the engine does not check the declared size, it is checked as Oracle does: a text longer
// than its VARCHAR2 is ORA-12899, a number rounds to its NUMBER's scale and beyond its precision
// is ORA-01438.
SqlSeq OracleExpressions::assignment(Operand column, Operand value) const
{
    // An empty result means that the value may stay as written. Otherwise the result has the fixed
    // form column, operator, value, on which insertValues() depends.
    if (column.kind != Kind::Column)
        return {};
    const bool converts = (value.kind == Kind::TextLiteral || isConvertedBind(value))
        && (column.type == Type::Number || column.type == Type::Date);
    // PostgreSQL checks a NUMBER's precision itself, but counts a VARCHAR2 in characters and cuts
    // trailing blanks beyond it.
    const bool sized = value.kind != Kind::Null
        && !(value.nodes.size() == 1 && value.nodes.front().isWord(L1("DEFAULT")))
        && ((column.type == Type::Text && column.declared.length > 0)
            || (m_operatorCalls && column.type == Type::Number && column.declared.precision > 0));
    if (!converts && !sized)
        return {};
    // Conversion comes before the size check, so that the check gets a number: '1,239' for a
    // column PRECO NUMBER(5, 2) ends as ORA_NUMBER(1.239, 5, 2, 'PRECO').
    if (converts)
        convertFor(value, column);
    if (sized) {
        const SqlNode comma = SqlNode::symbol(QStringLiteral(", "));
        auto number = [](int n) { return SqlNode::leaf(TokenKind::Number, QString::number(n)); };
        SqlSeq args = value.nodes;
        if (column.type == Type::Text) {
            // The last number says how the length is counted: 1 for characters, 0 otherwise. The
            // column's name follows as the final argument.
            args.insert(args.end(), {comma, number(column.declared.length), comma, number(column.declared.characters ? 1 : 0)});
        } else {
            args.insert(args.end(), {comma, number(column.declared.precision), comma, number(column.declared.scale)});
        }
        args.insert(args.end(), {comma, SqlTree::stringLiteral(SqlTree::nameText(column.nodes.back()).toUpper())});
        value.nodes = call(column.type == Type::Text ? QStringLiteral("ORA_VARCHAR2") : QStringLiteral("ORA_NUMBER"),
                           std::move(args));
    }
    return joined(column.nodes, QStringLiteral("="), value.nodes); // the caller may take the value alone
}

// x IN (values) or x IN (SELECT y ...): each value, or the sub-query's column, converted to x's
// type where Oracle converts it (text against a number or a date).
void OracleExpressions::inList(const Operand &x, SqlSeq &kids) const
{
    // Text values need converting when x is a number or a date; for other types the list stays
    // untouched.
    if (x.type != Type::Number && x.type != Type::Date)
        return;
    const auto isComma = [](const SqlNode &n) { return n.isSymbol(L1(",")); };
    size_t from = SqlTree::next(kids, 0), to = kids.size();
    const OracleExpressions *values = this;
    std::unique_ptr<OracleExpressions> subquery;
    if (from < kids.size() && kids[from].isWord(L1("SELECT"))) {
        // The sub-query's single column, named by its own tables.
        from = SqlTree::next(kids, from + 1);
        // DISTINCT or ALL is stepped over so that it is not taken for a part of the selected
        // column.
        if (from < kids.size() && (kids[from].isWord(L1("DISTINCT")) || kids[from].isWord(L1("ALL"))))
            from = SqlTree::next(kids, from + 1);
        to = from;
        // Finds the FROM of this sub-query, since one inside nested parentheses sits in another
        // group. A select list without FROM, or with more than one item, is left alone.
        while (to < kids.size() && !kids[to].isWord(L1("FROM")))
            ++to;
        if (to == kids.size() || SqlTree::split(kids, from, to, isComma).size() != 1)
            return;
        // The selected column belongs to the sub-query's tables, so it is typed by an object that
        // knows those, while x keeps the type found in the outer query.
        subquery = std::make_unique<OracleExpressions>(m_catalog, tablesOf(kids), m_refuse, m_operatorCalls);
        values = subquery.get();
    }
    const auto items = SqlTree::split(kids, from, to, isComma);
    // Goes backwards because a replacement may change the number of nodes; the ranges of the items
    // still to come lie before it and stay valid. For a number x, ('1,5', '2') becomes the numbers
    // 1.5 and 2.
    for (size_t k = items.size(); k-- > 0;) {
        Operand value = values->operand(SqlTree::slice(kids, items[k].first, items[k].second));
        if (value.kind != Kind::TextLiteral && !isConvertedBind(value) && !(value.kind == Kind::Column && value.type == Type::Text))
            continue;
        convertFor(value, x);
        kids.erase(kids.begin() + qsizetype(items[k].first), kids.begin() + qsizetype(items[k].second));
        // The slice included the blanks around the item, so they are put back. Without them SELECT
        // and the column name would run together.
        value.nodes.insert(value.nodes.begin(), SqlNode::space());
        value.nodes.push_back(SqlNode::space());
        kids.insert(kids.begin() + qsizetype(items[k].first), value.nodes.begin(), value.nodes.end());
    }
}

// INSERT INTO t [(columns)] VALUES (values): each value is converted to its column's type (all
// the table's columns in their order where the statement names none).
void OracleExpressions::insertValues(SqlSeq &seq) const
{
    // Applies when INTO is the second significant node, as in INSERT INTO. Other statements, and
    // runs without a catalog, return here unchanged.
    const size_t into = SqlTree::next(seq, SqlTree::next(seq, 0) + 1);
    if (into >= seq.size() || !seq[into].isWord(L1("INTO")) || !m_catalog)
        return;
    const size_t i = SqlTree::next(seq, into + 1);
    if (i >= seq.size() || !SqlTree::isName(seq[i]))
        return;
    const QString table = SqlTree::nameText(seq[i]);
    size_t values = SqlTree::next(seq, i + 1);
    const auto isComma = [](const SqlNode &n) { return n.isSymbol(L1(",")); };
    QList<SqlSeq> names;
    // A group straight after the table is the column list and gives the names in its order.
    // Without one, the catalog's order decides which value belongs to which column.
    if (values < seq.size() && seq[values].group) {
        const SqlSeq &columns = seq[values].kids;
        for (const auto &[from, to] : SqlTree::split(columns, 0, columns.size(), isComma)) {
            SqlSeq name = SqlTree::slice(columns, from, to);
            trimSpaces(name);
            names << name;
        }
        values = SqlTree::next(seq, values + 1);
    } else {
        for (const QString &name : m_catalog->columnNames(table))
            names << SqlSeq{SqlNode::word(name)};
    }
    const size_t list = values < seq.size() ? SqlTree::next(seq, values + 1) : values;
    // INSERT ... SELECT has no VALUES group and stops here.
    if (list >= seq.size() || !seq[values].isWord(L1("VALUES")) || !seq[list].group)
        return;
    SqlSeq &kids = seq[list].kids;
    const auto items = SqlTree::split(kids, 0, kids.size(), isComma);
    // With unequal counts the values cannot be matched to columns, so the statement stays as
    // written.
    if (size_t(names.size()) != items.size())
        return;
    // Runs from the last value to the first, so that replacing one does not shift the ranges of
    // those still to be handled.
    for (size_t k = items.size(); k-- > 0;) {
        Operand column;
        column.nodes = names[qsizetype(k)];
        if (column.nodes.size() != 1 || !SqlTree::isName(column.nodes.front()))
            continue;
        column.kind = Kind::Column;
        column.declared = m_catalog->column(table, SqlTree::nameText(column.nodes.front()));
        column.type = column.declared.type;
        Operand value = operand(SqlTree::slice(kids, items[k].first, items[k].second));
        const SqlSeq converted = assignment(column, value);
        if (converted.empty())
            continue;
        kids.erase(kids.begin() + qsizetype(items[k].first), kids.begin() + qsizetype(items[k].second));
        // assignment() returns column, operator and value. The column is one node here and the
        // operator another, so the value starts at index 2.
        const SqlSeq v = SqlTree::slice(converted, column.nodes.size() + 1, converted.size());
        kids.insert(kids.begin() + qsizetype(items[k].first), v.begin(), v.end());
        kids.insert(kids.begin() + qsizetype(items[k].first), SqlNode::space());
    }
}

// NVL(a, b) is of a's type, b converted to it; COALESCE, which an engine may give NVL's place,
// wants its arguments of one type already.
void OracleExpressions::nvlArguments(SqlSeq &seq) const
{
    // Looks at calls with exactly two arguments on this level. Calls deeper inside a group are not
    // met by this loop.
    for (size_t i = 0; i + 1 < seq.size(); ++i) {
        const size_t g = SqlTree::next(seq, i + 1);
        if (!(seq[i].isWord(L1("COALESCE")) || seq[i].isWord(L1("IFNULL"))) || g >= seq.size() || !seq[g].group)
            continue;
        SqlSeq &kids = seq[g].kids;
        const auto items = SqlTree::split(kids, 0, kids.size(), [](const SqlNode &n) { return n.isSymbol(L1(",")); });
        if (items.size() != 2)
            continue;
        const Operand first = operand(SqlTree::slice(kids, items[0].first, items[0].second));
        Operand second = operand(SqlTree::slice(kids, items[1].first, items[1].second));
        // Without operator calls a text first argument turns a number second argument into text:
        // COALESCE(NOME, 0) becomes COALESCE(NOME, ORA_TO_CHAR(0)).
        if (first.type == Type::Text && second.type == Type::Number && !m_operatorCalls) {
            second.nodes = call(QStringLiteral("ORA_TO_CHAR"), second.nodes);
        } else if (first.kind == Kind::Bind && second.kind == Kind::NumberLiteral && !m_operatorCalls) {
            // The bind takes its type from the other argument: a number, not a whole number.
            second.nodes = asNumeric(second.nodes);
        } else if (second.kind == Kind::TextLiteral || (second.kind == Kind::Column && second.type == Type::Text)) {
            // A text second argument is converted when the first is a number or a date:
            // COALESCE(QT, '0') becomes COALESCE(QT, 0). With a first argument of another type the
            // pair stays as it is.
            if (first.type != Type::Number && first.type != Type::Date)
                continue;
            convertFor(second, first);
        } else {
            continue;
        }
        // The second argument is the last of the two, so erasing to the end of the group removes
        // just that one.
        kids.erase(kids.begin() + qsizetype(items[1].first), kids.end());
        kids.push_back(SqlNode::space());
        kids.insert(kids.end(), second.nodes.begin(), second.nodes.end());
    }
}

// Works on one level of the tree. The order of its steps counts: INSERT values and NVL arguments
// are handled first, DATE literals then become calls, and the final loop goes from operand to
// operand, rewriting a chain together with the comparison, IN or BETWEEN that follows it.
void OracleExpressions::rewrite(SqlSeq &seq) const
{
    insertValues(seq);
    nvlArguments(seq);
    // DATE 'YYYY-MM-DD' literals.
    for (size_t i = 0; i < seq.size(); ++i) {
        // Done before the chains are read, so that the literal is a single operand that
        // resultType() knows as a date. The explicit format makes it independent of the session's
        // format.
        const size_t s = SqlTree::next(seq, i + 1);
        if (seq[i].isWord(L1("DATE")) && s < seq.size() && seq[s].isKind(TokenKind::String)) {
            const SqlSeq literal = call(QStringLiteral("ORA_TO_DATE"), {seq[s], SqlNode::symbol(QStringLiteral(", ")),
                                                                        SqlTree::stringLiteral(QStringLiteral("YYYY-MM-DD"))});
            seq.erase(seq.begin() + qsizetype(i), seq.begin() + qsizetype(s) + 1);
            seq.insert(seq.begin() + qsizetype(i), literal.begin(), literal.end());
        }
    }
    // An = in the SET list assigns, so the value must follow the column's type; after WHERE the
    // same sign compares, and either side may be converted.
    bool assigning = false; // in the SET list of an UPDATE
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].isTrivia())
            continue;
        if (seq[i].isWord(L1("SET")))
            assigning = true;
        else if (seq[i].isWord(L1("WHERE")))
            assigning = false;
        // A unary sign before an operand belongs to it, so a chain never starts after one.
        // Nor inside a name (A.B) or at the arguments of a function.
        const size_t p = SqlTree::prev(seq, i);
        // A group after a function's name is its argument list and must not be read as a
        // parenthesised operand. After a keyword, or at the start of the sequence, a group may
        // start a chain.
        if (p != SqlTree::npos
            && (precedence(seq[p]) > 0 || seq[p].isSymbol(L1("."))
                || (seq[i].group && SqlTree::isName(seq[p]) && !SqlTree::isKeywordBeforeGroup(seq[p]) && !isKeyword(seq[p]))))
            continue;
        const size_t end = chainEnd(seq, i);
        if (end == SqlTree::npos)
            continue;
        // With operator calls the chain counts as changed from the start, as chain() does not set
        // the flag on that path. Otherwise numbersInArithmetic() overwrites it.
        bool chainChanged = m_operatorCalls;
        SqlSeq left = chain(seq, i, end, &chainChanged);
        // `stop` is the end of the range to be replaced. It stays at the end of the left chain
        // unless a comparison or BETWEEN below is rewritten as a whole.
        size_t stop = end;
        SqlSeq replacement = left;
        const size_t op = SqlTree::next(seq, end);
        // Steps over a NOT, so that X NOT IN and X NOT BETWEEN take the same branches as their
        // plain forms.
        size_t between = op;
        if (op < seq.size() && seq[op].isWord(L1("NOT")))
            between = SqlTree::next(seq, op + 1);
        if (op < seq.size() && isComparison(seq[op])) {
            const size_t r = SqlTree::next(seq, op + 1);
            const size_t rEnd = chainEnd(seq, r);
            if (rEnd != SqlTree::npos) {
                // The right side is rewritten as a chain before it is typed. If no conversion is
                // needed this result is dropped, and the loop reaches the right side later and
                // handles it as a chain of its own.
                SqlSeq converted = assigning ? assignment(operand(left), operand(chain(seq, r, rEnd)))
                                             : comparison(operand(left), seq[op].token.text, operand(chain(seq, r, rEnd)));
                if (!converted.empty()) {
                    replacement = std::move(converted);
                    stop = rEnd;
                }
            }
        } else if (between < seq.size() && seq[between].isWord(L1("IN"))) {
            const size_t g = SqlTree::next(seq, between + 1);
            // Changes the children of the group in place, so the positions in `seq` and `stop`
            // stay valid.
            if (g < seq.size() && seq[g].group)
                inList(operand(left), seq[g].kids);
        } else if (between < seq.size() && seq[between].isWord(L1("BETWEEN"))) {
            const size_t low = SqlTree::next(seq, between + 1);
            const size_t lowEnd = chainEnd(seq, low);
            // Carries npos on when the lower bound is no operand; the range test that follows then
            // fails and the BETWEEN is left alone.
            const size_t andWord = lowEnd == SqlTree::npos ? lowEnd : SqlTree::next(seq, lowEnd);
            if (andWord < seq.size() && seq[andWord].isWord(L1("AND"))) {
                const size_t high = SqlTree::next(seq, andWord + 1);
                const size_t highEnd = chainEnd(seq, high);
                if (highEnd != SqlTree::npos) {
                    // x BETWEEN a AND b is x >= a AND x <= b, each converted on its own.
                    const Operand x = operand(left);
                    const Operand lowValue = operand(chain(seq, low, lowEnd));
                    const Operand highValue = operand(chain(seq, high, highEnd));
                    SqlSeq lower = comparison(x, QStringLiteral(">="), lowValue);
                    SqlSeq upper = comparison(x, QStringLiteral("<="), highValue);
                    if (lower.empty() && upper.empty())
                        continue;
                    // One half may need no conversion while the other does. It is then written out
                    // plainly, since the replacement must hold both: QT BETWEEN '1' AND 5 becomes
                    // (QT >= 1 AND QT <= 5).
                    if (lower.empty())
                        lower = joined(x.nodes, QStringLiteral(">="), lowValue.nodes);
                    if (upper.empty())
                        upper = joined(x.nodes, QStringLiteral("<="), highValue.nodes);
                    lower.push_back(SqlNode::word(QStringLiteral(" AND ")));
                    lower.insert(lower.end(), upper.begin(), upper.end());
                    // The parentheses hold the two halves together, so that NOT applies to both
                    // and a neighbouring operator cannot split them.
                    if (between != op)
                        replacement = {SqlNode::word(QStringLiteral("NOT ")), SqlNode::makeGroup(std::move(lower))};
                    else
                        replacement = {SqlNode::makeGroup(std::move(lower))};
                    stop = highEnd;
                }
            }
        }
        // A lone operand, or a chain left as written: nothing to rewrite, and the inside of a
        // CASE is still looked at.
        if (stop == end && (operandEnd(seq, i) == end || !chainChanged))
            continue;
        seq.erase(seq.begin() + qsizetype(i), seq.begin() + qsizetype(stop));
        seq.insert(seq.begin() + qsizetype(i), replacement.begin(), replacement.end());
        // Continues behind the inserted nodes; rewriting them again would convert their values a
        // second time.
        i += replacement.size() - 1;
    }
}

// ORDER BY as Oracle sorts: NULLs last ascending and first descending, text in the Brazilian
// linguistic order (the BRAZILIAN collation every connection registers). Columns declared NOT
// NULL keep the engine's own NULL placement, so an index can still give their order.
void OracleExpressions::orderBy(SqlSeq &seq, bool outerJoined) const
{
    // Rebuilds the sort list on this level item by item, with blanks at both ends, and then
    // replaces the written list with it.
    for (size_t i = 0; i < seq.size(); ++i) {
        if (!seq[i].isWord(L1("ORDER")) || SqlTree::next(seq, i + 1) >= seq.size()
            || !seq[SqlTree::next(seq, i + 1)].isWord(L1("BY")))
            continue;
        const size_t from = SqlTree::next(seq, i + 1) + 1;
        size_t to = from;
        // The list ends at FOR, LIMIT, a semicolon or the end of the sequence; whatever follows
        // stays as written.
        while (to < seq.size() && !seq[to].isWord(L1("FOR")) && !seq[to].isWord(L1("LIMIT")) && !seq[to].isSymbol(L1(";")))
            ++to;
        auto items = SqlTree::split(seq, from, to, [](const SqlNode &n) { return n.isSymbol(L1(",")); });
        SqlSeq out{SqlNode::space()};
        for (auto [a, b] : items) {
            SqlSeq item = SqlTree::slice(seq, a, b);
            trimSpaces(item);
            bool descending = false, nullsGiven = false;
            size_t exprEnd = item.size();
            // The expression ends at the first of ASC, DESC and NULLS, whichever stands first.
            // DESC and NULLS are remembered because they decide the NULL placement added below.
            for (size_t k = 0; k < item.size(); ++k) {
                if (item[k].isWord(L1("ASC")) || item[k].isWord(L1("DESC")) || item[k].isWord(L1("NULLS"))) {
                    exprEnd = std::min(exprEnd, k);
                    descending = descending || item[k].isWord(L1("DESC"));
                    nullsGiven = nullsGiven || item[k].isWord(L1("NULLS"));
                }
            }
            SqlSeq expr = SqlTree::slice(item, 0, exprEnd);
            trimSpaces(expr);
            const Operand o = operand(expr);
            // `out` starts with one blank node, so a size above 1 means that an item has already
            // been written.
            if (out.size() > 1)
                out.push_back(SqlNode::symbol(QStringLiteral(", ")));
            out.insert(out.end(), expr.begin(), expr.end());
            // A position (ORDER BY 2) may name a text column; numbers sort the same under any collation.
            if (o.kind == Kind::NumberLiteral || (o.type != Type::Number && o.type != Type::Date))
                out.insert(out.end(), {SqlNode::space(), SqlNode::word(QStringLiteral("COLLATE BRAZILIAN"))});
            // The collation belongs to the expression and must come before the direction. For a
            // nullable text column, NOME DESC becomes NOME COLLATE BRAZILIAN DESC NULLS FIRST.
            const SqlSeq rest = SqlTree::slice(item, exprEnd, item.size());
            if (!rest.empty())
                out.push_back(SqlNode::space());
            out.insert(out.end(), rest.begin(), rest.end());
            // An explicit NULLS clause wins. In an outer join even a NOT NULL column can come out
            // as NULL, so its declaration counts only when `outerJoined` is false.
            if (!nullsGiven && !(o.notNull && !outerJoined))
                out.insert(out.end(), {SqlNode::space(), SqlNode::word(descending ? QStringLiteral("NULLS FIRST")
                                                                                   : QStringLiteral("NULLS LAST"))});
        }
        out.push_back(SqlNode::space());
        seq.erase(seq.begin() + qsizetype(from), seq.begin() + qsizetype(to));
        seq.insert(seq.begin() + qsizetype(from), out.begin(), out.end());
        // Puts i on the last node of the new list, so the search for a further ORDER BY goes on
        // after it.
        i = from + out.size() - 1;
    }
}

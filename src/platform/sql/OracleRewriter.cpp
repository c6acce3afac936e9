// SPDX-License-Identifier: MIT
#include "OracleRewriter.h"
#include "AlterSession.h"
#include "OracleExpressions.h"
#include "OracleCasts.h"
#include "OracleFormat.h"
#include "ScalarSubqueries.h"
#include "SqlTokenizer.h"
#include "SqlTranslationError.h"
#include "SqlTree.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace {

using Kind = SqlToken::Kind;
using L1 = QLatin1StringView;

// Words that end a table reference in a FROM list, so they are never taken for an alias.
bool endsTableReference(const SqlNode &n)
{
    // A node that is not a word, such as a comma or a group, ends the reference as well. Callers
    // test the index themselves before passing the node and treat the end of the sequence as an
    // end too.
    return !n.isKind(Kind::Word) || SqlTree::isKeyword(n, SqlTree::EndsTableReference);
}

constexpr auto isKeywordBeforeGroup = &SqlTree::isKeywordBeforeGroup;
constexpr auto isName = &SqlTree::isName;
constexpr auto nameText = &SqlTree::nameText;
constexpr auto quoted = &SqlTree::quoted;
constexpr auto stringLiteral = &SqlTree::stringLiteral;

// The group must hold a plus sign and nothing else but trivia, so "(+)" and "( + )" both match,
// while "(+ 1)" does not because another node follows the sign.
bool isOuterMarker(const SqlNode &n)
{
    if (!n.group)
        return false;
    const size_t i = SqlTree::next(n.kids, 0);
    return i < n.kids.size() && n.kids[i].isSymbol(L1("+")) && SqlTree::next(n.kids, i + 1) == n.kids.size();
}

// Looks through nested parentheses but stops at a group that is itself a query: a marker in there
// belongs to that query's own FROM list, and rewriteQueries reaches it when it visits that group.
bool containsOuterMarker(const SqlSeq &seq, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        if (isOuterMarker(seq[i]))
            return true;
        if (seq[i].group && !SqlTree::isQuery(seq[i].kids) && containsOuterMarker(seq[i].kids, 0, seq[i].kids.size()))
            return true;
    }
    return false;
}

constexpr auto trimSpaces = &SqlTree::trimSpaces;

void append(SqlSeq &to, const SqlSeq &from) { to.insert(to.end(), from.begin(), from.end()); }

// Turns one Oracle statement into the text and bind list of one or more parts. It works on a token
// tree where a parenthesised group is a single node, so a scan over a sequence sees one level and
// methods recurse where inner levels matter. The passes edit sequences in place, which is why many
// loops run backwards or correct their indexes after an insert or erase.
class Rewriter
{
public:
    // The statement, target and schemas are kept as references, so the caller's objects must
    // outlive run(). The catalog may be null; addPart then skips the operator conversions, unless
    // the target has Oracle's operators of its own.
    Rewriter(const QString &statement, const OracleTarget &target, const QSet<QString> &schemas,
             const SqlCatalog *catalog)
        : m_statement(statement), m_target(target), m_schemas(schemas), m_catalog(catalog) {}

    // Takes one of three routes: a BEGIN block gives one part for each statement in it that does
    // something, ALTER SESSION gives a single part with the calls that replace it, and anything
    // else is one part as it stands. returnsRows is set on the last route alone.
    TranslatedStatement run()
    {
        SqlSeq seq = SqlTree::build(SqlTokenizer::tokenize(m_statement), m_statement);
        // Checking the whole tree first means a refused construct throws before any pass has
        // changed a node, and the later passes need not look for these constructs again.
        checkSupported(seq);
        TranslatedStatement out;
        const size_t first = SqlTree::next(seq, 0);
        if (first < seq.size() && seq[first].isWord(L1("BEGIN"))) {
            out.block = true;
            for (SqlSeq &stmt : blockStatements(seq, first))
                addPart(out, std::move(stmt));
        } else if (AlterSession::is(seq)) {
            addPart(out, AlterSession::calls(seq, m_statement));
        } else {
            dropTrailingSemicolon(seq);
            // This has to be read before the next line, which moves the sequence away.
            out.returnsRows = SqlTree::isQuery(seq);
            addPart(out, std::move(seq));
        }
        return out;
    }

private:
    [[noreturn]] void unsupported(const QString &what) const { throw SqlTranslationError(what, m_statement); }

    // Runs the passes over one statement and appends its text and binds. The order matters: the
    // sequence and bind scans read the source names before they are replaced, names are collapsed
    // to single nodes before aliases and joins are worked out, and expressions come last because
    // that pass numbers the binds and also visits nodes the earlier passes created.
    void addPart(TranslatedStatement &out, SqlSeq seq)
    {
        addFromToDelete(seq);
        // Sequence use is counted per statement. In a block with two INSERTs that both name
        // S.NEXTVAL, the second must advance the sequence again, which it would not do if the
        // first one's count were still here.
        m_advancing.clear();
        collectAdvanced(seq);
        m_nullTestedBinds.clear();
        if (m_target.bindsTypedByUse) {
            QSet<QString> otherwise;
            collectNullTestedBinds(seq, otherwise);
            // A bind that also appears outside a null test gets its type from that other place, so
            // only those left after the subtraction need a cast. With ":A IS NULL OR X = :A" the
            // name lands in both sets and is dropped here.
            m_nullTestedBinds.subtract(otherwise);
        }
        rewriteNames(seq, isCreate(seq));
        // Relies on rewriteNames having collapsed SCHEMA.TABLE into one node, since it steps over
        // the table as a single position to find the alias.
        aliasOfChangedTable(seq);
        if (m_target.aliasDerivedTables)
            aliasDerivedTables(seq);
        rewriteQueries(seq);
        // Comes after rewriteQueries, so a FROM DUAL that was dropped no longer stands between the
        // select list and the set operator.
        if (m_target.hashesSetOperations)
            sortSetOperation(seq);
        OracleCasts::rewrite(seq, !m_target.oracleOperators);
        QStringList binds;
        // Tables are created from literal values: their definitions keep plain engine operators.
        // An engine with Oracle's operators of its own still needs the conversions by column type.
        if (isCreate(seq) || (!m_target.oracleOperators && !m_catalog)) {
            rewriteExpressions(seq, nullptr, binds);
        } else {
            const OracleExpressions operators(m_catalog, OracleExpressions::tablesOf(seq),
                                              [this](const QString &what) { unsupported(what); },
                                              m_target.oracleOperators);
            // Read after rewriteQueries, so joins made from (+) markers count as well as those
            // written out in the statement.
            m_outerJoined = containsOuterJoin(seq);
            rewriteExpressions(seq, &operators, binds);
        }
        if (!m_target.scalarAggregate.isEmpty())
            ScalarSubqueries::guard(seq, m_target.scalarAggregate);
        // Each part numbers its binds from 1 in its own list, while params is the union in order
        // of first use. Parts with binds A, B and then B, C give params A, B, C, yet B is number 1
        // in the second part. Callers must bind a part by its own list.
        for (const QString &b : binds) {
            if (!out.params.contains(b))
                out.params << b;
        }
        out.parts.push_back({SqlTree::print(seq).trimmed(), binds});
    }

    // ---- checks --------------------------------------------------------------------------

    void checkSupported(const SqlSeq &seq) const
    {
        // Matched as whole unquoted words at every nesting level, whatever their place in the
        // statement. Quoted identifiers and string literals are tokens of another kind and pass.
        static const QSet<QString> refused = {
            QStringLiteral("ROWNUM"), QStringLiteral("PRIOR"), QStringLiteral("MERGE"), QStringLiteral("DECLARE"),
            QStringLiteral("RETURNING"), QStringLiteral("PIVOT"), QStringLiteral("UNPIVOT"), QStringLiteral("EXECUTE"),
            QStringLiteral("LOOP"), QStringLiteral("ELSIF"), QStringLiteral("EXCEPTION"), QStringLiteral("CURSOR"),
            // date and time kinds the DATE arithmetic does not cover
            QStringLiteral("INTERVAL"), QStringLiteral("SYSTIMESTAMP"), QStringLiteral("CURRENT_DATE"),
            QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("LOCALTIMESTAMP"), QStringLiteral("TO_TIMESTAMP"),
            QStringLiteral("NUMTODSINTERVAL"), QStringLiteral("NUMTOYMINTERVAL"), QStringLiteral("NEW_TIME"),
            QStringLiteral("FROM_TZ"), QStringLiteral("TZ_OFFSET"), QStringLiteral("SESSIONTIMEZONE")};
        for (size_t i = 0; i < seq.size(); ++i) {
            const SqlNode &n = seq[i];
            if (n.group) {
                checkSupported(n.kids);
                continue;
            }
            if (n.isSymbol(L1(":=")))
                unsupported(QStringLiteral("atribuição :="));
            if (!n.isKind(Kind::Word))
                continue;
            const QString w = n.token.text.toUpper();
            if (refused.contains(w))
                unsupported(w);
            const size_t j = SqlTree::next(seq, i + 1);
            // The next significant node, or null at the end of the level. CONNECT, START and FOR
            // are ordinary words unless a particular word follows, so they are refused as pairs,
            // and spaces or comments between the two do not hide the pair.
            const SqlNode *after = j < seq.size() ? &seq[j] : nullptr;
            if (w == u"CONNECT" && after && after->isWord(L1("BY")))
                unsupported(QStringLiteral("CONNECT BY"));
            if (w == u"START" && after && after->isWord(L1("WITH")))
                unsupported(QStringLiteral("START WITH"));
            if (w == u"FOR" && after && after->isWord(L1("UPDATE")) && !m_target.locksRows)
                unsupported(QStringLiteral("FOR UPDATE"));
            // Looks at the directly adjacent node rather than the next significant one, because
            // the prefix of a q'...' literal touches its quote. A word Q separated from a string
            // by a space is not such a literal.
            if ((w == u"Q" || w == u"NQ") && i + 1 < seq.size() && seq[i + 1].isKind(Kind::String))
                unsupported(QStringLiteral("texto q'...'"));
        }
    }

    // ---- blocks --------------------------------------------------------------------------

    std::vector<SqlSeq> blockStatements(const SqlSeq &seq, size_t begin)
    {
        // Searches backwards for the block's closing END, because a CASE expression in one of the
        // statements has an END of its own that comes earlier. The lower bound keeps the search
        // after BEGIN.
        size_t end = SqlTree::npos;
        for (size_t i = seq.size(); i-- > begin + 1;) {
            if (seq[i].isWord(L1("END"))) {
                end = i;
                break;
            }
        }
        if (end == SqlTree::npos)
            unsupported(QStringLiteral("bloco BEGIN sem END"));
        // Only trivia and semicolons may follow the closing END. Other text would be silently
        // lost, since just the nodes between BEGIN and END are translated.
        for (size_t i = end + 1; i < seq.size(); ++i) {
            if (!seq[i].isTrivia() && !seq[i].isSymbol(L1(";")))
                unsupported(QStringLiteral("texto após END do bloco"));
        }
        std::vector<SqlSeq> statements;
        // Semicolons are looked for at the block's own level. In "BEGIN A.P; NULL; END;" the
        // pieces are the call, the NULL and the blank before END; the last two are skipped, so one
        // statement remains.
        for (auto [from, to] : SqlTree::split(seq, begin + 1, end, [](const SqlNode &n) { return n.isSymbol(L1(";")); })) {
            SqlSeq stmt = SqlTree::slice(seq, from, to);
            const size_t f = SqlTree::next(stmt, 0);
            if (f == stmt.size())
                continue;
            const SqlNode &head = stmt[f];
            // PL/SQL's NULL statement does nothing, so it produces no part. A block made of
            // nothing else gives a result with no parts at all.
            if (head.isWord(L1("NULL")))
                continue;
            // Control flow, nested blocks and transaction commands have no single SQL statement to
            // stand for them. Without this test they would fall through to callStatement and be
            // read as routine names.
            if (head.isWord(L1("BEGIN")) || head.isWord(L1("IF")) || head.isWord(L1("COMMIT"))
                || head.isWord(L1("ROLLBACK")) || head.isWord(L1("FOR")) || head.isWord(L1("WHILE")))
                unsupported(head.token.text.toUpper() + QStringLiteral(" dentro de bloco"));
            if (head.isWord(L1("SELECT")) || head.isWord(L1("INSERT")) || head.isWord(L1("UPDATE"))
                || head.isWord(L1("DELETE")) || head.isWord(L1("WITH")))
                statements.push_back(std::move(stmt));
            else
                statements.push_back(callStatement(stmt, f));
        }
        return statements;
    }

    // "SCHEMA.PACKAGE.ROUTINE(args)" as a statement of a block: run it as a function call.
    SqlSeq callStatement(const SqlSeq &stmt, size_t f)
    {
        // Collects the dotted name in steps of two nodes, name and dot. The parts must touch, as
        // there is no skipping of spaces around the dots; whatever follows a gap has to be the
        // argument group or the statement is refused.
        QStringList parts;
        size_t i = f;
        for (;;) {
            if (!isName(stmt[i]))
                unsupported(QStringLiteral("comando de bloco: ") + SqlTree::print(stmt).trimmed());
            parts << nameText(stmt[i]);
            if (i + 2 < stmt.size() && stmt[i + 1].isSymbol(L1(".")) && isName(stmt[i + 2]))
                i += 2;
            else
                break;
        }
        size_t j = SqlTree::next(stmt, i + 1);
        // Oracle lets a routine without arguments be called without parentheses, so an empty group
        // stands in when none is written. For PKG.RUN the result still ends in "()".
        SqlNode args = SqlNode::makeGroup({});
        if (j < stmt.size() && stmt[j].group) {
            args = stmt[j];
            j = SqlTree::next(stmt, j + 1);
        }
        if (j != stmt.size())
            unsupported(QStringLiteral("comando de bloco: ") + SqlTree::print(stmt).trimmed());
        // The arguments are copied unchanged here; binds and functions inside them are translated
        // later, when addPart runs its passes over this new SELECT.
        return {SqlNode::word(QStringLiteral("SELECT")), SqlNode::space(), routineName(parts), args};
    }

    // Removes one semicolon, and only when it is the last significant node. Spaces or comments
    // after it stay.
    static void dropTrailingSemicolon(SqlSeq &seq)
    {
        const size_t last = SqlTree::prev(seq, seq.size());
        if (last != SqlTree::npos && seq[last].isSymbol(L1(";")))
            seq.erase(seq.begin() + qsizetype(last));
    }

    // Oracle accepts DELETE without FROM. Turning "DELETE T WHERE" into "DELETE FROM T WHERE"
    // suits the engines and also gives aliasOfChangedTable a fixed shape, since it steps over the
    // word after DELETE without testing it.
    void addFromToDelete(SqlSeq &seq) const
    {
        const size_t d = SqlTree::next(seq, 0);
        if (d >= seq.size() || !seq[d].isWord(L1("DELETE")))
            return;
        const size_t f = SqlTree::next(seq, d + 1);
        if (f < seq.size() && !seq[f].isWord(L1("FROM")))
            seq.insert(seq.begin() + qsizetype(d) + 1, {SqlNode::space(), SqlNode::word(QStringLiteral("FROM"))});
    }

    // UPDATE t a SET a.x = ... and DELETE FROM t a: the engines want AS before the alias and the
    // columns of SET unqualified.
    static void aliasOfChangedTable(SqlSeq &seq)
    {
        const size_t head = SqlTree::next(seq, 0);
        if (head >= seq.size() || !(seq[head].isWord(L1("UPDATE")) || seq[head].isWord(L1("DELETE"))))
            return;
        size_t table = SqlTree::next(seq, head + 1);
        if (seq[head].isWord(L1("DELETE")) && table < seq.size())
            table = SqlTree::next(seq, table + 1);
        size_t a = table < seq.size() ? SqlTree::next(seq, table + 1) : table;
        if (a >= seq.size() || endsTableReference(seq[a]))
            return;
        // When the alias has no AS, two nodes go in front of it, the word and a space, so the
        // alias itself moves from a to a + 2. The index must follow, because the code below reads
        // the alias name from it.
        if (seq[a].isWord(L1("AS")))
            a = SqlTree::next(seq, a + 1);
        else
            seq.insert(seq.begin() + qsizetype(a), {SqlNode::word(QStringLiteral("AS")), SqlNode::space()}), a += 2;
        if (a >= seq.size() || !isName(seq[a]) || !seq[head].isWord(L1("UPDATE")))
            return;
        const QString alias = nameText(seq[a]).toUpper();
        const size_t set = findWord(seq, a + 1, seq.size(), L1("SET"));
        if (set == SqlTree::npos)
            return;
        size_t end = findWord(seq, set + 1, seq.size(), L1("WHERE"));
        // Without a WHERE the assignments run to the end of the statement.
        if (end == SqlTree::npos)
            end = seq.size();
        // Drops the alias and its dot from the target column of each assignment, and leaves the
        // right-hand side alone. "A.X = A.Y, A.Z = 1" becomes "X = A.Y, Z = 1". Two nodes go each
        // time, so the caller's end index shrinks by two.
        auto unqualify = [&alias](SqlSeq &s, size_t from, size_t &to) {
            const auto items = SqlTree::split(s, from, to, [](const SqlNode &n) { return n.isSymbol(L1(",")); });
            for (auto it = items.rbegin(); it != items.rend(); ++it) { // from the end: erasing moves what follows
                const size_t k = SqlTree::next(s, it->first);
                if (k + 2 < s.size() && isName(s[k]) && nameText(s[k]).toUpper() == alias && s[k + 1].isSymbol(L1(".")))
                    s.erase(s.begin() + qsizetype(k), s.begin() + qsizetype(k) + 2), to -= 2;
            }
        };
        // Either "x = ..., y = ..." or "(x, y) = (SELECT ...)".
        const size_t first = SqlTree::next(seq, set + 1);
        // In the parenthesised form the targets are the children of the first group. The sub-query
        // after the equals sign is not touched, so qualified columns there keep their alias.
        if (first < seq.size() && seq[first].group) {
            size_t kidsEnd = seq[first].kids.size();
            unqualify(seq[first].kids, 0, kidsEnd);
        } else {
            unqualify(seq, set + 1, end);
        }
    }

    // Looks into groups too, so an outer join in a sub-query marks the whole statement. "LEFT
    // JOIN" is tested as one word because rewriteOuterJoins writes it as a single node, while a
    // join in the source arrives as separate words.
    static bool containsOuterJoin(const SqlSeq &seq)
    {
        return std::any_of(seq.begin(), seq.end(), [](const SqlNode &n) {
            return n.group ? containsOuterJoin(n.kids)
                           : n.isWord(L1("LEFT")) || n.isWord(L1("LEFT JOIN")) || n.isWord(L1("RIGHT"))
                    || n.isWord(L1("FULL")) || n.isWord(L1("OUTER"));
        });
    }

    // CREATE statements take a simpler road: table names get no added alias, and expressions are
    // rewritten without the operator conversions.
    static bool isCreate(const SqlSeq &seq)
    {
        const size_t i = SqlTree::next(seq, 0);
        return i < seq.size() && seq[i].isWord(L1("CREATE"));
    }

    // ---- names ---------------------------------------------------------------------------

    bool isTableContext(const SqlSeq &seq, size_t i, const QString &clause, bool inCreate) const
    {
        // Decides from the node before a name whether the name is a table. A comma is ambiguous,
        // so it counts only inside a FROM clause: the second name in "FROM KORVA.A, KORVA.B" is a
        // table, the one in "SELECT KORVA.F(1), KORVA.G(2)" is not.
        const size_t p = SqlTree::prev(seq, i);
        if (p == SqlTree::npos)
            return false;
        const SqlNode &n = seq[p];
        if (n.isSymbol(L1(",")))
            return clause == u"FROM";
        static const QSet<QString> before = {QStringLiteral("FROM"), QStringLiteral("JOIN"), QStringLiteral("UPDATE"),
                                             QStringLiteral("INTO"), QStringLiteral("TABLE"), QStringLiteral("VIEW"),
                                             QStringLiteral("REFERENCES"), QStringLiteral("DELETE")};
        if (!n.isKind(Kind::Word))
            return false;
        const QString w = n.token.text.toUpper();
        // In a CREATE statement ON comes before the table of an index and EXISTS ends "IF NOT
        // EXISTS". Elsewhere ON opens a join condition and EXISTS a sub-query, so neither
        // announces a table name.
        return before.contains(w) || (inCreate && (w == u"ON" || w == u"EXISTS"));
    }

    // Finds each dotted name, decides whether it is a sequence, table, routine or column, and
    // collapses it into the form the target engine takes. Groups are handled by recursion with
    // inCreate passed down.
    void rewriteNames(SqlSeq &seq, bool inCreate)
    {
        static const QSet<QString> clauses = {QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
                                              QStringLiteral("SET"), QStringLiteral("VALUES"), QStringLiteral("INTO"),
                                              QStringLiteral("UPDATE"), QStringLiteral("JOIN"), QStringLiteral("ON"),
                                              QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("HAVING")};
        // The clause is local to one level, so a group starts without one. A comma between
        // function arguments inside a FROM list is therefore not taken for a separator of tables.
        QString clause;
        for (size_t i = 0; i < seq.size(); ++i) {
            SqlNode &n = seq[i];
            if (n.group) {
                rewriteNames(n.kids, inCreate);
                continue;
            }
            if (!isName(n))
                continue;
            if (n.isKind(Kind::Word) && clauses.contains(n.token.text.toUpper()))
                clause = n.token.text.toUpper();

            // Positions of the name parts of a dotted chain, two apart with a dot between. For
            // KORVA.PKG_X.F starting at 4 they are 4, 6 and 8.
            std::vector<size_t> at{i};
            while (at.back() + 2 < seq.size() && seq[at.back() + 1].isSymbol(L1(".")) && isName(seq[at.back() + 2]))
                at.push_back(at.back() + 2);
            const size_t last = at.back();

            if (at.size() == 1) {
                // SYSDATE or USER directly after a dot is a column or member of something else and
                // must stay as it is. Standing alone it is an Oracle function without parentheses
                // and becomes a call.
                const bool qualified = i > 0 && seq[i - 1].isSymbol(L1("."));
                if (!qualified && n.isWord(L1("SYSDATE")))
                    replaceWithCall(seq, i, i, QStringLiteral("ORA_SYSDATE"), {});
                else if (!qualified && n.isWord(L1("USER")))
                    replaceWithCall(seq, i, i, QStringLiteral("ORA_USER"), {});
                continue;
            }

            QStringList parts;
            for (size_t k : at)
                parts << nameText(seq[k]);
            const QString tail = parts.back().toUpper();
            if (tail == u"NEXTVAL" || tail == u"CURRVAL") {
                const QString sequence = parts.mid(0, parts.size() - 1).join(u'.').toUpper();
                // Oracle advances a sequence once per row however often the statement names it,
                // and its CURRVAL there is that new value: the first mention (in the order the
                // engine evaluates them) takes the value, the others read it.
                QString function = QStringLiteral("ORA_") + tail;
                // The keys were built by collectAdvanced in the same upper-case dotted form. The
                // count starts at 0, so the first mention advances the sequence, even one written
                // as CURRVAL, and later ones read it. A sequence that is absent from the map is
                // only read in this statement, and its function follows from the word used.
                if (m_advancing.contains(sequence))
                    function = m_advancing[sequence]++ == 0 ? QStringLiteral("ORA_NEXTVAL") : QStringLiteral("ORA_CURRVAL");
                replaceWithCall(seq, i, last, function, {stringLiteral(sequence)});
                continue;
            }
            // A chain that does not start with a known schema is usually ALIAS.COLUMN and stays.
            // Jumping to its last part keeps the later parts from being looked at as names that
            // start a chain.
            if (!n.isKind(Kind::Word) || !m_schemas.contains(parts.front().toUpper())) {
                i = last;
                continue;
            }

            const size_t after = SqlTree::next(seq, last + 1);
            const bool call = after < seq.size() && seq[after].group;
            if (isTableContext(seq, i, clause, inCreate)) {
                // A table takes exactly a schema and a name. A longer chain in a table position is
                // refused rather than guessed at.
                if (at.size() != 2)
                    unsupported(QStringLiteral("nome de tabela ") + parts.join(u'.'));
                const QString table = parts.join(u'.').toUpper();
                seq.erase(seq.begin() + qsizetype(i) + 1, seq.begin() + qsizetype(last) + 1);
                // Either way the table is now one node. With real schemas it is an ordinary
                // qualified name; otherwise the whole text, dot included, is a single quoted
                // identifier such as "KORVA.PEDIDOS".
                seq[i] = m_target.realSchemas ? SqlNode::word(table) : quoted(table);
                // isTableContext has already found a significant node before the name, so the
                // lookup cannot come back empty. It may be a comma, which is none of the words
                // below and so leaves the table open to an alias.
                const QString prevWord = seq[SqlTree::prev(seq, i)].token.text.toUpper();
                const bool aliasable = prevWord != u"INTO" && prevWord != u"TABLE" && prevWord != u"VIEW"
                    && prevWord != u"REFERENCES" && !inCreate;
                const size_t a = SqlTree::next(seq, i + 1);
                // A table without an alias receives its own name as one, so that "FROM
                // KORVA.PEDIDOS" becomes "... AS PEDIDOS" and columns written PEDIDOS.ID still
                // resolve. A table with an alias keeps it, as Oracle then accepts that name alone.
                if (aliasable && (a == seq.size() || endsTableReference(seq[a])) && !(a < seq.size() && seq[a].isWord(L1("AS"))))
                    seq.insert(seq.begin() + qsizetype(i) + 1,
                               {SqlNode::space(), SqlNode::word(QStringLiteral("AS")), SqlNode::space(),
                                SqlNode::word(parts.back().toUpper())});
            } else if (call || at.size() == 2 || (at.size() == 3 && parts[1].toUpper().startsWith(u"PKG_"))) {
                seq.erase(seq.begin() + qsizetype(i) + 1, seq.begin() + qsizetype(last) + 1);
                seq[i] = routineName(parts);
                // Oracle calls a function without arguments by its bare name, so the empty
                // parentheses have to be supplied.
                if (!call)
                    seq.insert(seq.begin() + qsizetype(i) + 1, SqlNode::makeGroup({}));
            } else {
                // SCHEMA.TABLE.COLUMN: the table carries its own name as alias in the FROM list.
                seq.erase(seq.begin() + qsizetype(i), seq.begin() + qsizetype(i) + 2);
                seq[i] = SqlNode::word(parts[1].toUpper());
                // The schema and its dot are gone, so the table is at i, the dot at i + 1 and the
                // column at i + 2. Moving to the column stops the loop from treating it as a new
                // name.
                i += 2;
            }
        }
    }

    // Matches both "IS NULL" and "IS NOT NULL" after the bind at the given index, skipping spaces
    // and comments between the words.
    static bool isNullTest(const SqlSeq &seq, size_t bind)
    {
        size_t k = SqlTree::next(seq, bind + 1);
        if (k >= seq.size() || !seq[k].isWord(L1("IS")))
            return false;
        k = SqlTree::next(seq, k + 1);
        if (k < seq.size() && seq[k].isWord(L1("NOT")))
            k = SqlTree::next(seq, k + 1);
        return k < seq.size() && seq[k].isWord(L1("NULL"));
    }

    // Binds named only in "IS [NOT] NULL", which give an engine that types binds by their use
    // nothing to type them by.
    void collectNullTestedBinds(const SqlSeq &seq, QSet<QString> &otherwise)
    {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].group)
                collectNullTestedBinds(seq[i].kids, otherwise);
            else if (seq[i].isKind(Kind::Bind))
                (isNullTest(seq, i) ? m_nullTestedBinds : otherwise).insert(seq[i].token.bindName().toUpper());
        }
    }

    // The sequences whose NEXTVAL a statement names.
    void collectAdvanced(const SqlSeq &seq)
    {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].group) {
                collectAdvanced(seq[i].kids);
                continue;
            }
            // A name straight after a dot belongs to a chain that began earlier, so starting there
            // would record the wrong sequence name.
            if (!isName(seq[i]) || (i > 0 && seq[i - 1].isSymbol(L1("."))))
                continue;
            QStringList parts{nameText(seq[i])};
            size_t k = i;
            while (k + 2 < seq.size() && seq[k + 1].isSymbol(L1(".")) && isName(seq[k + 2])) {
                k += 2;
                parts << nameText(seq[k]);
            }
            // Stored with a count of 0, meaning not yet replaced; rewriteNames raises it with each
            // mention. The key is the name without NEXTVAL, so KORVA.SQ_PEDIDO.NEXTVAL is kept as
            // KORVA.SQ_PEDIDO.
            if (parts.size() > 1 && parts.back().toUpper() == u"NEXTVAL")
                m_advancing.insert(parts.mid(0, parts.size() - 1).join(u'.').toUpper(), 0);
            i = k;
        }
    }

    // SQLite: one function named "SCHEMA.PACKAGE.ROUTINE"; real schemas: the function
    // PACKAGE$ROUTINE of the schema (a package has no level of its own there).
    SqlNode routineName(const QStringList &parts) const
    {
        const QString upper = parts.join(u'.').toUpper();
        if (!m_target.realSchemas)
            return quoted(upper);
        const QString schema = parts.front().toUpper();
        // The schema keeps its dot and the rest is joined by dollar signs: KORVA.PKG_VENDA.TOTAL
        // becomes KORVA.PKG_VENDA$TOTAL, and a function outside a package, KORVA.TOTAL, stays as
        // it was. The result is a single node, so no later pass takes it apart at the dots.
        return SqlNode::word(schema + u'.' + QStringList(parts.mid(1)).join(u'$').toUpper());
    }

    // Replaces the nodes from the first to the last index, both included, by two: the function
    // word and its argument group. The group then stands at from + 1, so a loop at from meets it
    // next.
    static void replaceWithCall(SqlSeq &seq, size_t from, size_t to, const QString &function, SqlSeq args)
    {
        seq.erase(seq.begin() + qsizetype(from) + 1, seq.begin() + qsizetype(to) + 1);
        seq[from] = SqlNode::word(function);
        seq.insert(seq.begin() + qsizetype(from) + 1, SqlNode::makeGroup(std::move(args)));
    }

    // ---- queries ---------------------------------------------------------------------------

    void aliasDerivedTables(SqlSeq &seq)
    {
        // Stays true across the joins and ON conditions of a FROM list, so a sub-query after a
        // later comma is still recognised as one of its items. A word that ends a table reference
        // and has nothing to do with joins, such as WHERE, turns it off.
        bool inFrom = false;
        for (size_t i = 0; i < seq.size(); ++i) {
            SqlNode &n = seq[i];
            if (n.group) {
                // The inner level comes first, so nested sub-queries get the lower numbers. The
                // counter belongs to the object, which keeps the names distinct over all parts of
                // a block.
                aliasDerivedTables(n.kids);
                const size_t p = SqlTree::prev(seq, i);
                const size_t a = SqlTree::next(seq, i + 1);
                const bool item = p != SqlTree::npos && (seq[p].isWord(L1("FROM")) || (inFrom && seq[p].isSymbol(L1(","))));
                // Only a query counts, as a parenthesised join or argument list needs no name, and
                // only when no alias follows. Everything needed from n is read before the insert
                // below, which can move the nodes and leave the reference dangling.
                if (item && SqlTree::isQuery(n.kids) && (a == seq.size() || endsTableReference(seq[a]))
                    && !(a < seq.size() && seq[a].isWord(L1("AS")))) {
                    seq.insert(seq.begin() + qsizetype(i) + 1,
                               {SqlNode::space(), SqlNode::word(QStringLiteral("AS")), SqlNode::space(),
                                SqlNode::word(QStringLiteral("KORVA_SUBCONSULTA_%1").arg(++m_derivedTables))});
                }
                continue;
            }
            if (n.isWord(L1("FROM")))
                inFrom = true;
            else if (n.isKind(Kind::Word) && !endsTableReference(n))
                continue;
            else if (n.isKind(Kind::Word) && !n.isWord(L1("JOIN")) && !n.isWord(L1("LEFT")) && !n.isWord(L1("INNER"))
                     && !n.isWord(L1("OUTER")) && !n.isWord(L1("ON")))
                inFrom = false;
        }
    }

    static bool isSetOperator(const SqlNode &n)
    {
        return n.isWord(L1("UNION")) || n.isWord(L1("INTERSECT")) || n.isWord(L1("MINUS")) || n.isWord(L1("EXCEPT"));
    }

    // Handles inner queries before their surroundings, so when a FROM list is rebuilt or a
    // condition is moved, the sub-queries in it are already translated.
    void rewriteQueries(SqlSeq &seq)
    {
        for (SqlNode &n : seq) {
            if (n.group)
                rewriteQueries(n.kids);
            else if (n.isWord(L1("MINUS")))
                n.token.text = QStringLiteral("EXCEPT");
        }
        // A set operation holds several SELECTs at one level, and each has its own FROM and WHERE.
        // The range of one ends at the next set operator or at the end of the sequence.
        std::vector<size_t> selects;
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].isWord(L1("SELECT")))
                selects.push_back(i);
        }
        // Works from the last SELECT to the first: a rewrite changes the length of the sequence,
        // which moves what follows but leaves the collected positions of the earlier SELECTs
        // valid.
        for (auto it = selects.rbegin(); it != selects.rend(); ++it) {
            size_t end = *it + 1;
            while (end < seq.size() && !isSetOperator(seq[end]))
                ++end;
            rewriteSelect(seq, *it, end);
        }
    }

    // Oracle removes the duplicates of UNION, INTERSECT and MINUS by sorting, and screens rely on
    // the order that leaves (a fixed list of choices written as a UNION of rows from DUAL); an
    // engine that may hash them instead is told to sort by every column, unless the statement
    // gives an order of its own.
    static void sortSetOperation(SqlSeq &seq)
    {
        // Looks at the outermost level only. UNION ALL keeps duplicates and so does not sort in
        // Oracle either; one other set operator in the statement is enough to ask for the order.
        bool distinctSet = false;
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].isWord(L1("ORDER")))
                return;
            const size_t after = SqlTree::next(seq, i + 1);
            if (isSetOperator(seq[i]) && !(seq[i].isWord(L1("UNION")) && after < seq.size() && seq[after].isWord(L1("ALL"))))
                distinctSet = true;
        }
        const size_t select = SqlTree::next(seq, 0);
        // A statement that starts with anything but SELECT, such as an INSERT or a WITH clause, is
        // left without an added order.
        if (!distinctSet || select >= seq.size() || !seq[select].isWord(L1("SELECT")))
            return;
        size_t first = SqlTree::next(seq, select + 1);
        if (first < seq.size() && (seq[first].isWord(L1("DISTINCT")) || seq[first].isWord(L1("ALL"))))
            first = SqlTree::next(seq, first + 1);
        size_t end = first; // of the first part's columns (FROM DUAL is gone)
        while (end < seq.size() && !seq[end].isWord(L1("FROM")) && !isSetOperator(seq[end]))
            ++end;
        const auto items = SqlTree::split(seq, first, end, [](const SqlNode &n) { return n.isSymbol(L1(",")); });
        // An asterisk stands for an unknown number of columns, so counting items would give a
        // wrong list of positions. The statement then stays unsorted.
        for (const auto &[from, to] : items) {
            const size_t last = SqlTree::prev(seq, to);
            if (last != SqlTree::npos && last >= from && seq[last].isSymbol(L1("*")))
                return; // the columns are not known here
        }
        // Sorting by position avoids naming columns, which may be expressions or be named
        // differently in each part. Two columns in the first SELECT give "ORDER BY 1, 2".
        QStringList positions;
        for (size_t c = 1; c <= items.size(); ++c)
            positions << QString::number(c);
        if (seq.back().isKind(Kind::Comment)) // a line comment ends at the line's end
            seq.push_back(SqlNode::leaf(Kind::Space, QStringLiteral("\n")));
        else if (!seq.back().isKind(Kind::Space))
            seq.push_back(SqlNode::space());
        seq.push_back(SqlNode::word(QStringLiteral("ORDER BY ") + positions.join(QStringLiteral(", "))));
    }

    // Searches one level in the half-open range [from, to) and does not enter groups, so a FROM or
    // WHERE inside a sub-query or a function call is not found.
    static size_t findWord(const SqlSeq &seq, size_t from, size_t to, L1 word)
    {
        for (size_t i = from; i < to; ++i) {
            if (seq[i].isWord(word))
                return i;
        }
        return SqlTree::npos;
    }

    void rewriteSelect(SqlSeq &seq, size_t select, size_t end)
    {
        const size_t from = findWord(seq, select + 1, end, L1("FROM"));
        aliasRowid(seq, select + 1, from == SqlTree::npos ? end : from);
        if (from == SqlTree::npos)
            return;
        // The WHERE clause runs to the first of the words below, or to the end of this SELECT.
        // Keeping the limit here stops the conditions of HAVING or a sort key from being read as
        // part of the WHERE.
        size_t clauseEnd = end;
        for (size_t i = from + 1; i < end; ++i) {
            static const char *const words[] = {"GROUP", "HAVING", "ORDER", "CONNECT", "START", "FOR"};
            if (std::any_of(std::begin(words), std::end(words), [&](const char *w) { return seq[i].isWord(L1(w)); })) {
                clauseEnd = i;
                break;
            }
        }
        const size_t where = findWord(seq, from + 1, clauseEnd, L1("WHERE"));
        // The FROM list ends where WHERE begins, or at clauseEnd when there is none.
        const size_t fromEnd = where == SqlTree::npos ? clauseEnd : where;

        const size_t item = SqlTree::next(seq, from + 1);
        // FROM DUAL goes only when DUAL is the sole item of the list. "SELECT 1 FROM DUAL" then
        // reads "SELECT 1", while DUAL joined to another table or given an alias stays.
        if (item < fromEnd && seq[item].isWord(L1("DUAL")) && SqlTree::next(seq, item + 1) >= fromEnd) {
            seq.erase(seq.begin() + qsizetype(from), seq.begin() + qsizetype(item) + 1);
            return;
        }
        if (where != SqlTree::npos && containsOuterMarker(seq, where + 1, clauseEnd))
            rewriteOuterJoins(seq, select, from, fromEnd, where, clauseEnd, end);
    }

    // Oracle names a selected ROWID "ROWID"; SQLite would report the key column's name instead.
    void aliasRowid(SqlSeq &seq, size_t from, size_t to)
    {
        auto items = SqlTree::split(seq, from, to, [](const SqlNode &n) { return n.isSymbol(L1(",")); });
        // Goes from the last column to the first, so that the nodes inserted for one do not shift
        // the ranges of those still to be visited.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const size_t last = SqlTree::prev(seq, it->second);
            if (last == SqlTree::npos || last < it->first || !seq[last].isWord(L1("ROWID")))
                continue;
            const size_t before = SqlTree::prev(seq, last);
            // Before a bare or qualified ROWID there is either nothing in the item or a dot.
            // Anything else means that ROWID is the name given to another expression, and a second
            // alias would be a syntax error.
            if (before != SqlTree::npos && before >= it->first && !seq[before].isSymbol(L1(".")))
                continue; // already aliased
            seq.insert(seq.begin() + qsizetype(last) + 1,
                       {SqlNode::space(), SqlNode::word(QStringLiteral("AS")), SqlNode::space(), quoted(QStringLiteral("ROWID"))});
        }
    }

    // One entry of an Oracle FROM list, with what the (+) conditions reveal about it.
    // rewriteOuterJoins fills in the last three fields while it goes through the WHERE clause.
    struct FromItem
    {
        // The table or sub-query with its alias, copied without surrounding spaces and printed
        // again in the new FROM clause.
        SqlSeq nodes;
        // The upper-case name under which conditions refer to the item: its alias, or the table
        // name when it has none.
        QString name;
        bool outer = false;
        // The conditions of the join in source order, with their markers removed. They are joined
        // by AND in the ON clause.
        std::vector<SqlSeq> on;
        // Names of other FROM items that the conditions mention. They must be joined before this
        // one, because an ON clause can refer only to tables already in the join.
        std::set<QString> deps;
    };

    // Splits the FROM list at its commas and names each item. "KORVA.PEDIDOS" AS P is called P,
    // and a table alone is called by the text after its last dot. A name is required, since it
    // links an item to the markers in the WHERE; Oracle itself does not allow (+) together with
    // written joins, so JOIN and ON are refused.
    std::vector<FromItem> fromItems(const SqlSeq &seq, size_t from, size_t fromEnd)
    {
        std::vector<FromItem> items;
        for (auto [a, b] : SqlTree::split(seq, from + 1, fromEnd, [](const SqlNode &n) { return n.isSymbol(L1(",")); })) {
            FromItem item;
            item.nodes = SqlTree::slice(seq, a, b);
            trimSpaces(item.nodes);
            // Points at the significant nodes of this item's own copy, so it is valid only until
            // the item is moved into the list below.
            std::vector<const SqlNode *> sig;
            for (const SqlNode &n : item.nodes) {
                if (!n.isTrivia())
                    sig.push_back(&n);
                if (n.isWord(L1("JOIN")) || n.isWord(L1("ON")))
                    unsupported(QStringLiteral("(+) junto com JOIN"));
            }
            if (sig.size() >= 2 && sig.back()->isKind(Kind::Word))
                item.name = sig.back()->token.text.toUpper();
            else if (sig.size() == 1 && isName(*sig.front()))
                item.name = nameText(*sig.front()).section(u'.', -1).toUpper();
            else
                unsupported(QStringLiteral("(+) com item do FROM sem nome"));
            items.push_back(std::move(item));
        }
        return items;
    }

    // Qualifiers ("P" of P.CODIGO) used anywhere in a condition, outside sub-queries.
    static void collectQualifiers(const SqlSeq &seq, std::set<QString> &out)
    {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].group)
                collectQualifiers(seq[i].kids, out);
            else if (isName(seq[i]) && i + 2 < seq.size() && seq[i + 1].isSymbol(L1(".")) && isName(seq[i + 2])
                     && !(i > 0 && seq[i - 1].isSymbol(L1("."))))
                out.insert(nameText(seq[i]).toUpper());
        }
    }

    // Removes the (+) markers of a condition and returns the qualifiers they marked.
    void removeMarkers(SqlSeq &seq, std::set<QString> &marked)
    {
        // Edits the condition while walking over it. The marker and any space before it are
        // erased, and the index goes back to the column, so the next step looks at what followed
        // the marker.
        for (size_t i = 0; i < seq.size(); ++i) {
            SqlNode &n = seq[i];
            if (!isOuterMarker(n)) {
                if (n.group) {
                    if (SqlTree::isQuery(n.kids))
                        unsupported(QStringLiteral("(+) com subconsulta"));
                    removeMarkers(n.kids, marked);
                }
                // These words are refused at any depth of a marked condition.
                static const char *const refused[] = {"OR", "IN", "EXISTS", "ANY", "ALL", "SOME"};
                for (const char *w : refused) {
                    if (n.isWord(L1(w)))
                        unsupported(QStringLiteral("(+) com ") + QString::fromLatin1(w));
                }
                continue;
            }
            const size_t column = SqlTree::prev(seq, i);
            // A marker needs ALIAS.COLUMN in front of it, because the alias tells which table is
            // the optional one. The index must be at least 2 for the dot and the alias to exist.
            // In P.ID(+) the marker is at 3, the column at 2 and the alias at 0.
            if (column == SqlTree::npos || !isName(seq[column]) || column < 2 || !seq[column - 1].isSymbol(L1("."))
                || !isName(seq[column - 2]))
                unsupported(QStringLiteral("(+) sem qualificador de tabela"));
            marked.insert(nameText(seq[column - 2]).toUpper());
            seq.erase(seq.begin() + qsizetype(column) + 1, seq.begin() + qsizetype(i) + 1);
            i = column;
        }
    }


    // Replaces ALIAS.COLUMN in [from, to) by the sub-query that looks the column up.
    static size_t replaceReferences(SqlSeq &seq, size_t from, size_t to, const FromItem &item)
    {
        // Three nodes become one group for each reference, so the end of the range drops by two
        // and the new end is returned. The loop moves past the new group without entering it,
        // which leaves the references inside the lookup itself alone.
        for (size_t i = from; i < to; ++i) {
            if (seq[i].group) {
                replaceReferences(seq[i].kids, 0, seq[i].kids.size(), item);
                continue;
            }
            if (!isName(seq[i]) || nameText(seq[i]).toUpper() != item.name || i + 2 >= seq.size()
                || !seq[i + 1].isSymbol(L1(".")) || !isName(seq[i + 2]) || (i > 0 && seq[i - 1].isSymbol(L1("."))))
                continue;
            // Builds "(SELECT P.NOME FROM table P WHERE conditions)" for a reference P.NOME. The
            // conditions still name the other tables, so the sub-query is correlated with the row
            // being read, and gives NULL when no row matches, as the outer join would.
            SqlSeq lookup{SqlNode::word(QStringLiteral("SELECT")), SqlNode::space(), seq[i], seq[i + 1], seq[i + 2],
                          SqlNode::space(), SqlNode::word(QStringLiteral("FROM")), SqlNode::space()};
            append(lookup, item.nodes);
            lookup.push_back(SqlNode::space());
            lookup.push_back(SqlNode::word(QStringLiteral("WHERE")));
            for (size_t k = 0; k < item.on.size(); ++k) {
                lookup.push_back(SqlNode::space());
                if (k > 0) {
                    lookup.push_back(SqlNode::word(QStringLiteral("AND")));
                    lookup.push_back(SqlNode::space());
                }
                append(lookup, item.on[k]);
            }
            seq.erase(seq.begin() + qsizetype(i) + 1, seq.begin() + qsizetype(i) + 3);
            seq[i] = SqlNode::makeGroup(std::move(lookup));
            to -= 2;
        }
        return to;
    }

    // Past SQLite's join limit, outer-joined tables that no other join depends on become
    // sub-queries in the places that read them. They are looked up by key, so they find one row
    // at most, as the join did.
    std::vector<const FromItem *> lookupsBeyondJoinLimit(const std::vector<FromItem> &items) const
    {
        const size_t maxJoinedTables = m_target.maxJoinedTables;
        std::vector<const FromItem *> lookups;
        size_t joined = items.size();
        // Starts at the last FROM item and stops as soon as the rest fits. With a limit of 3 and
        // five tables, two of them have to become lookups, or the statement is refused.
        for (auto it = items.rbegin(); it != items.rend() && joined > maxJoinedTables; ++it) {
            // Dependencies of tables already chosen as lookups count too: their sub-queries refer
            // to the other table, so that one must stay in the join.
            const bool needed = std::any_of(items.begin(), items.end(), [&](const FromItem &other) {
                return other.deps.count(it->name) > 0;
            });
            if (it->outer && !needed) {
                // Keeps addresses of elements of items, which the caller compares later to
                // recognise a lookup. The vector must not grow, shrink or be reordered while they
                // are in use.
                lookups.push_back(&*it);
                --joined;
            }
        }
        if (joined > maxJoinedTables)
            unsupported(QStringLiteral("mais de %1 tabelas em uma junção").arg(maxJoinedTables));
        return lookups;
    }

    // Rebuilds the FROM clause of one SELECT. The WHERE is cut at its ANDs, each marked condition
    // moves to the table it marks, and the list is written again as the inner tables followed by
    // LEFT JOINs. The WHERE is edited before the FROM, so the positions from and fromEnd stay
    // valid until they are used.
    void rewriteOuterJoins(SqlSeq &seq, size_t select, size_t from, size_t fromEnd, size_t where, size_t whereEnd,
                           size_t end)
    {
        // Remembered so that one subtraction can correct the end position after all the edits to
        // the WHERE and the FROM list, which both lie before it.
        const qsizetype initialSize = qsizetype(seq.size());
        std::vector<FromItem> items = fromItems(seq, from, fromEnd);
        auto itemNamed = [&](const QString &name) -> FromItem * {
            for (FromItem &it : items) {
                if (it.name == name)
                    return &it;
            }
            return nullptr;
        };

        // Cutting the WHERE into independent conditions is right only for a plain chain of ANDs.
        // An OR inside parentheses is within one group and does not matter here.
        if (findWord(seq, where + 1, whereEnd, L1("OR")) != SqlTree::npos)
            unsupported(QStringLiteral("(+) com OR no WHERE"));
        std::vector<std::pair<size_t, size_t>> conjuncts;
        size_t start = where + 1;
        // The AND that belongs to BETWEEN is not a separator. In "A.X BETWEEN 1 AND 5 AND B.Y(+) =
        // A.Y" the first AND only clears the flag and the second ends the condition, giving two
        // conditions instead of three.
        bool between = false;
        for (size_t i = where + 1; i < whereEnd; ++i) {
            if (seq[i].isWord(L1("BETWEEN")))
                between = true;
            else if (seq[i].isWord(L1("AND"))) {
                if (between) {
                    between = false;
                } else {
                    conjuncts.emplace_back(start, i);
                    start = i + 1;
                }
            }
        }
        conjuncts.emplace_back(start, whereEnd);

        // Goes from the last condition to the first, because replacing one changes the length of
        // the sequence and would shift the ranges after it.
        for (auto it = conjuncts.rbegin(); it != conjuncts.rend(); ++it) {
            const auto [a, b] = *it;
            if (!containsOuterMarker(seq, a, b))
                continue;
            SqlSeq condition = SqlTree::slice(seq, a, b);
            std::set<QString> marked;
            removeMarkers(condition, marked);
            // One condition can make one table optional. Two different aliases with markers would
            // leave it unclear which join the condition belongs to.
            if (marked.size() != 1)
                unsupported(QStringLiteral("(+) em mais de uma tabela na mesma condição"));
            FromItem *outer = itemNamed(*marked.begin());
            if (!outer)
                unsupported(QStringLiteral("(+) em tabela fora do FROM: ") + *marked.begin());
            outer->outer = true;
            std::set<QString> used;
            collectQualifiers(condition, used);
            // Columns of the table itself need no order, and a qualifier that is not in this FROM
            // list belongs to an enclosing query, which is visible anyway. Only the other items of
            // this list become dependencies.
            for (const QString &q : used) {
                if (q != outer->name && itemNamed(q))
                    outer->deps.insert(q);
            }
            trimSpaces(condition);
            // Inserted at the front because the conditions are visited backwards, which restores
            // the order of the source.
            outer->on.insert(outer->on.begin(), condition);

            // The condition moves to the join; the WHERE keeps a neutral term (and the comments).
            const size_t first = SqlTree::next(seq, a);
            const size_t last = SqlTree::prev(seq, b);
            // With "1=1" in its place the surrounding ANDs remain valid, and a WHERE whose
            // conditions have all moved is not left empty.
            SqlSeq keep{SqlNode::leaf(Kind::Number, QStringLiteral("1")), SqlNode::symbol(QStringLiteral("=")),
                        SqlNode::leaf(Kind::Number, QStringLiteral("1"))};
            for (size_t k = first; k <= last; ++k) {
                if (seq[k].isKind(Kind::Comment)) {
                    keep.push_back(SqlNode::space());
                    keep.push_back(seq[k]);
                }
            }
            seq.erase(seq.begin() + qsizetype(first), seq.begin() + qsizetype(last) + 1);
            seq.insert(seq.begin() + qsizetype(first), keep.begin(), keep.end());
        }

        // Inner tables first, in their order; then each outer table after the tables it joins to.
        SqlSeq out{SqlNode::space()};
        bool firstInner = true;
        for (const FromItem &it : items) {
            if (it.outer)
                continue;
            // JOIN binds more tightly than a comma in standard SQL. In "A, B LEFT JOIN C ON C.X =
            // A.X" the ON clause cannot see A on an engine that follows this, while a CROSS JOIN
            // makes all the inner tables part of the left side.
            if (!firstInner)
                out.push_back(m_target.crossJoinInnerTables ? SqlNode::word(QStringLiteral(" CROSS JOIN "))
                                                            : SqlNode::symbol(QStringLiteral(", ")));
            firstInner = false;
            append(out, it.nodes);
        }
        // A left join needs a table to start from, so at least one item must be without markers.
        if (firstInner)
            unsupported(QStringLiteral("(+) em todas as tabelas do FROM"));
        const std::vector<const FromItem *> lookups = lookupsBeyondJoinLimit(items);
        auto isLookup = [&](const FromItem &it) { return std::find(lookups.begin(), lookups.end(), &it) != lookups.end(); };
        // Names that a LEFT JOIN may already depend on. Inner tables are there from the start, and
        // lookups are entered because they will not be joined at all.
        std::set<QString> placed;
        for (const FromItem &it : items) {
            if (!it.outer || isLookup(it))
                placed.insert(it.name);
        }
        // Makes repeated passes over the list and joins a table once all its dependencies are
        // placed. For "C, B, A" with C depending on B and B on A, the first pass places B and the
        // second places C. Lookups are all outer tables, so subtracting them gives the number of
        // joins still to write.
        for (size_t remaining = size_t(std::count_if(items.begin(), items.end(), [](const FromItem &i) { return i.outer; }))
                 - lookups.size();
             remaining > 0;) {
            bool progressed = false;
            for (const FromItem &it : items) {
                if (!it.outer || placed.count(it.name)
                    || !std::all_of(it.deps.begin(), it.deps.end(), [&](const QString &d) { return placed.count(d) > 0; }))
                    continue;
                out.push_back(SqlNode::leaf(Kind::Space, QStringLiteral("\n  ")));
                out.push_back(SqlNode::word(QStringLiteral("LEFT JOIN")));
                out.push_back(SqlNode::space());
                append(out, it.nodes);
                out.push_back(SqlNode::space());
                out.push_back(SqlNode::word(QStringLiteral("ON")));
                for (size_t k = 0; k < it.on.size(); ++k) {
                    out.push_back(SqlNode::space());
                    if (k > 0) {
                        out.push_back(SqlNode::word(QStringLiteral("AND")));
                        out.push_back(SqlNode::space());
                    }
                    append(out, it.on[k]);
                }
                placed.insert(it.name);
                --remaining;
                progressed = true;
            }
            // A whole pass without a placement means the remaining tables wait for one another.
            // Without this test the loop would not end.
            if (!progressed)
                unsupported(QStringLiteral("(+) em junções circulares"));
        }
        out.push_back(SqlNode::leaf(Kind::Space, QStringLiteral("\n")));
        // Swaps the old list for the new one, keeping the word FROM itself in place.
        seq.erase(seq.begin() + qsizetype(from) + 1, seq.begin() + qsizetype(fromEnd));
        seq.insert(seq.begin() + qsizetype(from) + 1, out.begin(), out.end());
        end = size_t(qsizetype(end) + qsizetype(seq.size()) - initialSize);
        size_t afterFrom = from + 1 + out.size();
        // Each lookup is replaced first after the FROM clause and then in the select list, so the
        // first edit does not move the FROM. When the select list shrinks, the three positions
        // shift by the same amount: two references there take from at 20 to 16, and afterFrom and
        // end drop by 4 as well. The join conditions lie outside both ranges.
        for (const FromItem *lookup : lookups) {
            end = replaceReferences(seq, afterFrom, end, *lookup);
            const size_t newFrom = replaceReferences(seq, select + 1, from, *lookup);
            afterFrom = afterFrom - from + newFrom;
            end = end - from + newFrom;
            from = newFrom;
        }
    }

    // ---- expressions -----------------------------------------------------------------------

    static SqlSeq argument(const SqlSeq &args, std::pair<size_t, size_t> range)
    {
        SqlSeq a = SqlTree::slice(args, range.first, range.second);
        trimSpaces(a);
        return a;
    }

    static std::vector<SqlSeq> arguments(const SqlNode &group)
    {
        std::vector<SqlSeq> out;
        // A group with nothing but trivia means no arguments, so "F()" gives an empty list rather
        // than one empty argument.
        if (SqlTree::next(group.kids, 0) == group.kids.size())
            return out;
        for (auto r : SqlTree::split(group.kids, 0, group.kids.size(), [](const SqlNode &n) { return n.isSymbol(L1(",")); }))
            out.push_back(argument(group.kids, r));
        return out;
    }

    static void add(SqlSeq &out, std::initializer_list<SqlNode> nodes) { out.insert(out.end(), nodes); }

    // DECODE(e, s1, r1, ..., default) and NVL2(e, a, b) as CASE expressions.
    SqlNode caseExpression(const QString &function, const SqlNode &group)
    {
        std::vector<SqlSeq> args = arguments(group);
        SqlSeq out{SqlNode::word(QStringLiteral("CASE"))};
        auto g = [](const SqlSeq &s) { return SqlNode::makeGroup(s); };
        if (function == u"NVL2") {
            // The first argument is tested for NULL, the second is the result when it has a value
            // and the third when it has none.
            if (args.size() != 3)
                unsupported(QStringLiteral("NVL2 sem três argumentos"));
            add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("WHEN")), SqlNode::space(), g(args[0]),
                      SqlNode::space(), SqlNode::word(QStringLiteral("IS NOT NULL THEN")), SqlNode::space(), g(args[1]),
                      SqlNode::space(), SqlNode::word(QStringLiteral("ELSE")), SqlNode::space(), g(args[2])});
        } else {
            if (args.size() < 3)
                unsupported(QStringLiteral("DECODE com menos de três argumentos"));
            // On an engine that types binds by their use, a bind compared with a number would take
            // its type from that number. The flag leads to the cast of numeric search values
            // below.
            const bool bindSubject = m_target.bindsTypedByUse && args[0].size() == 1 && args[0][0].isKind(Kind::Bind);
            // A column or a literal stays bare, so that its comparisons convert by its type.
            const bool bare = std::all_of(args[0].begin(), args[0].end(), [](const SqlNode &n) {
                return isName(n) || n.isSymbol(L1(".")) || n.isKind(Kind::String) || n.isKind(Kind::Number)
                    || n.isKind(Kind::Bind);
            });
            // Any other expression goes into parentheses, since an operator in it could otherwise
            // bind to the comparison written after it.
            const SqlSeq subject = bare ? args[0] : SqlSeq{g(args[0])};
            // Walks over pairs of search value and result. DECODE(X, 1, 'A', 2, 'B', 'C') has six
            // arguments: k takes 1 and 3, and the sixth is left for ELSE.
            for (size_t k = 1; k + 1 < args.size(); k += 2) {
                const size_t s = SqlTree::next(args[k], 0);
                // A comparison with NULL is not true in SQL, though DECODE matches it, so this
                // pair needs IS NULL. An empty string literal counts as well, because Oracle
                // treats it as NULL.
                const bool isNull = args[k].size() == 1
                    && (args[k][s].isWord(L1("NULL")) || (args[k][s].isKind(Kind::String) && args[k][s].token.text == u"''"));
                // A literal is not NULL once the case above is excluded, so a plain equals sign is
                // enough and the longer test for two NULLs can be left out.
                const bool literal = args[k].size() == 1
                    && (args[k][s].isKind(Kind::String) || args[k][s].isKind(Kind::Number));
                SqlNode search = literal ? args[k][s] : g(args[k]);
                if (bindSubject && literal && search.isKind(Kind::Number))
                    search = g({SqlNode::word(QStringLiteral("CAST")),
                                SqlNode::makeGroup({search, SqlNode::word(QStringLiteral(" AS NUMERIC"))})});
                add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("WHEN")), SqlNode::space()});
                append(out, subject);
                if (isNull) {
                    add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("IS NULL"))});
                } else if (literal) {
                    add(out, {SqlNode::space(), SqlNode::symbol(QStringLiteral("=")), SqlNode::space(), search});
                } else {
                    // DECODE takes two NULLs for a match, whatever gives the search value.
                    add(out, {SqlNode::space(), SqlNode::symbol(QStringLiteral("=")), SqlNode::space(), g(args[k]), SqlNode::space(),
                              SqlNode::word(QStringLiteral("OR")), SqlNode::space()});
                    // AND binds more tightly than OR, so the text reads as "equal, or both NULL"
                    // without further parentheses.
                    append(out, subject);
                    add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("IS NULL AND")), SqlNode::space(), g(args[k]),
                              SqlNode::space(), SqlNode::word(QStringLiteral("IS NULL"))});
                }
                add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("THEN")), SqlNode::space(), g(args[k + 1])});
            }
            // The expression takes one argument and the pairs an even number, so an even total
            // means that a default is left over. Without one there is no ELSE, and CASE gives NULL
            // just as DECODE does.
            if (args.size() % 2 == 0)
                add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("ELSE")), SqlNode::space(), g(args.back())});
        }
        add(out, {SqlNode::space(), SqlNode::word(QStringLiteral("END"))});
        // The outer parentheses let the result stand wherever the function call stood, whatever
        // operators surround it.
        return SqlNode::makeGroup(std::move(out));
    }

    // Translates the function calls of one level. Arguments are not visited here:
    // rewriteExpressions enters the groups afterwards, including those built for CASE, so a DECODE
    // nested in another is translated on that later visit.
    void rewriteFunctions(SqlSeq &seq)
    {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (!seq[i].isKind(Kind::Word))
                continue;
            const size_t g = SqlTree::next(seq, i + 1);
            // A word counts as a function when a group follows it and no dot comes before it.
            // After a dot it is a member of something else that merely shares a name with a
            // built-in.
            if (g >= seq.size() || !seq[g].group || (i > 0 && seq[i - 1].isSymbol(L1("."))))
                continue;
            const QString name = seq[i].token.text.toUpper();
            if (name == u"DECODE" || name == u"NVL2") {
                SqlNode expr = caseExpression(name, seq[g]);
                seq.erase(seq.begin() + qsizetype(i) + 1, seq.begin() + qsizetype(g) + 1);
                seq[i] = std::move(expr);
            } else if (name == u"EXTRACT") {
                SqlSeq &kids = seq[g].kids;
                const size_t field = SqlTree::next(kids, 0);
                const size_t fromWord = SqlTree::next(kids, field + 1);
                if (field >= kids.size() || !kids[field].isKind(Kind::Word) || fromWord >= kids.size()
                    || !kids[fromWord].isWord(L1("FROM")))
                    unsupported(QStringLiteral("EXTRACT sem FROM"));
                // Turns the keyword form into ordinary arguments: EXTRACT(YEAR FROM D) becomes
                // ORA_EXTRACT('YEAR', D), the field as an upper-case string and everything after
                // FROM as the second argument.
                SqlSeq args{stringLiteral(kids[field].token.text.toUpper()), SqlNode::symbol(QStringLiteral(", "))};
                args.insert(args.end(), kids.begin() + qsizetype(fromWord) + 1, kids.end());
                kids = std::move(args);
                seq[i].token.text = QStringLiteral("ORA_EXTRACT");
            } else if (name == u"LISTAGG") {
                listagg(seq, i, g);
            } else if (name == u"TRIM" && findWord(seq[g].kids, 0, seq[g].kids.size(), L1("FROM")) != SqlTree::npos) {
                // Only the form with FROM needs its arguments rearranged. A plain TRIM(S) goes on
                // to the table of function names below.
                trimFrom(seq[i], seq[g]);
            } else if (name == u"LNNVL") {
                lnnvl(seq, i, g);
            } else if (auto it = m_target.functions.constFind(name); it != m_target.functions.cend()) {
                // Literals are adjusted while the call still has its Oracle name, before the
                // target's name is put in.
                if (name == u"GREATEST" || name == u"LEAST")
                    literalsOfFirstType(seq[g]);
                seq[i].token.text = it.value();
            } else if (applicationFunctions().contains(name)) {
                if (name == u"MEDIAN")
                    refuseOrderedWindow(seq, g, name);
                seq[i].token.text = QStringLiteral("ORA_") + name;
            }
        }
    }

    // Oracle functions every engine runs as application functions of the name with ORA_ in front:
    // regular expressions, bits, bytes and the median.
    static const QSet<QString> &applicationFunctions()
    {
        static const QSet<QString> names = {QStringLiteral("REGEXP_LIKE"), QStringLiteral("REGEXP_REPLACE"),
                                            QStringLiteral("REGEXP_SUBSTR"), QStringLiteral("REGEXP_INSTR"),
                                            QStringLiteral("REGEXP_COUNT"), QStringLiteral("BITAND"),
                                            QStringLiteral("NANVL"), QStringLiteral("SUBSTRB"),
                                            QStringLiteral("LENGTHB"), QStringLiteral("MEDIAN")};
        return names;
    }

    // LNNVL(condition): true where the condition is false or unknown.
    static void lnnvl(SqlSeq &seq, size_t at, size_t group)
    {
        // Both false and unknown reach the ELSE branch, so "WHEN (condition) THEN FALSE ELSE TRUE"
        // gives exactly the result LNNVL has, and does not itself give NULL.
        SqlSeq out{SqlNode::word(QStringLiteral("CASE")), SqlNode::space(), SqlNode::word(QStringLiteral("WHEN")),
                   SqlNode::space(), seq[group]};
        for (const char *w : {"THEN", "FALSE", "ELSE", "TRUE", "END"})
            add(out, {SqlNode::space(), SqlNode::word(QString::fromLatin1(w))});
        seq.erase(seq.begin() + qsizetype(at) + 1, seq.begin() + qsizetype(group) + 1);
        seq[at] = SqlNode::makeGroup(std::move(out));
    }

    // An aggregate Oracle allows only over a window without an order (MEDIAN; ORA-30487 otherwise).
    void refuseOrderedWindow(const SqlSeq &seq, size_t group, const QString &name) const
    {
        const size_t over = SqlTree::next(seq, group + 1);
        const size_t window = over < seq.size() ? SqlTree::next(seq, over + 1) : over;
        if (window < seq.size() && seq[over].isWord(L1("OVER")) && seq[window].group
            && findWord(seq[window].kids, 0, seq[window].kids.size(), L1("ORDER")) != SqlTree::npos)
            unsupported(name + QStringLiteral(" ... OVER (ORDER BY ...)"));
    }

    // LISTAGG(value [, separator]) [WITHIN GROUP (ORDER BY ...)]: the values' Oracle text joined
    // in that order.
    void listagg(SqlSeq &seq, size_t at, size_t group)
    {
        std::vector<SqlSeq> args = arguments(seq[group]);
        if (args.empty() || args.size() > 2)
            unsupported(QStringLiteral("LISTAGG sem um ou dois argumentos"));
        if (args[0].front().isWord(L1("DISTINCT")) || args[0].front().isWord(L1("ALL")))
            unsupported(QStringLiteral("LISTAGG ") + args[0].front().token.text.toUpper());
        // The last node that belongs to the call. It moves to the group after WITHIN GROUP when
        // that clause is present, so that the final erase removes the clause as well.
        size_t end = group;
        std::vector<std::pair<SqlSeq, bool>> keys; // expression, descending
        const size_t within = SqlTree::next(seq, group + 1);
        if (within < seq.size() && seq[within].isWord(L1("WITHIN"))) {
            const size_t word = SqlTree::next(seq, within + 1);
            const size_t order = word < seq.size() ? SqlTree::next(seq, word + 1) : word;
            if (order >= seq.size() || !seq[word].isWord(L1("GROUP")) || !seq[order].group)
                unsupported(QStringLiteral("LISTAGG ... WITHIN sem GROUP (ORDER BY ...)"));
            const SqlSeq &kids = seq[order].kids;
            const size_t o = SqlTree::next(kids, 0);
            const size_t by = o < kids.size() ? SqlTree::next(kids, o + 1) : o;
            if (by >= kids.size() || !kids[o].isWord(L1("ORDER")) || !kids[by].isWord(L1("BY")))
                unsupported(QStringLiteral("LISTAGG ... WITHIN GROUP sem ORDER BY"));
            for (auto range : SqlTree::split(kids, by + 1, kids.size(), [](const SqlNode &n) { return n.isSymbol(L1(",")); })) {
                SqlSeq key = argument(kids, range);
                bool descending = false;
                // The direction is taken off the key and kept as a flag, because the two output
                // forms write it differently. Without a direction the order is ascending.
                if (!key.empty() && (key.back().isWord(L1("DESC")) || key.back().isWord(L1("ASC")))) {
                    descending = key.back().isWord(L1("DESC"));
                    key.pop_back();
                    trimSpaces(key);
                }
                // An explicit place for NULLs has no counterpart in the calls built below, so it
                // is refused.
                if (key.empty() || findWord(key, 0, key.size(), L1("NULLS")) != SqlTree::npos)
                    unsupported(QStringLiteral("LISTAGG ... ORDER BY ") + SqlTree::print(key));
                keys.emplace_back(std::move(key), descending);
            }
            end = order;
        }
        const size_t over = SqlTree::next(seq, end + 1);
        if (over < seq.size() && seq[over].isWord(L1("OVER")))
            unsupported(QStringLiteral("LISTAGG ... OVER"));
        const SqlNode comma = SqlNode::symbol(QStringLiteral(", "));
        // Without a separator NULL takes its place, so the sort keys keep their position after the
        // second argument.
        const SqlSeq separator = args.size() > 1 ? args[1] : SqlSeq{SqlNode::word(QStringLiteral("NULL"))};
        SqlSeq call;
        // An engine that orders inside an aggregate gets STRING_AGG(CAST(TO_CHAR(value) AS TEXT),
        // separator ORDER BY (key) DESC), where the direction appears only when it is descending.
        if (m_target.orderedAggregates) {
            call = {SqlNode::word(QStringLiteral("CAST")),
                    SqlNode::makeGroup({SqlNode::word(QStringLiteral("TO_CHAR")), SqlNode::makeGroup(args[0]),
                                        SqlNode::word(QStringLiteral(" AS TEXT"))}),
                    comma};
            append(call, separator);
            for (size_t k = 0; k < keys.size(); ++k) {
                call.push_back(k == 0 ? SqlNode::word(QStringLiteral(" ORDER BY ")) : comma);
                call.push_back(SqlNode::makeGroup(keys[k].first));
                if (keys[k].second)
                    call.push_back(SqlNode::word(QStringLiteral(" DESC")));
            }
        } else {
            // Otherwise the keys travel as further arguments in pairs, the expression and then 1
            // for descending or 0 for ascending. LISTAGG(N, ';') ordered by A and B DESC becomes
            // ORA_LISTAGG(N, ';', A, 0, B, 1).
            call = args[0];
            call.push_back(comma);
            append(call, separator);
            for (const auto &[key, descending] : keys) {
                call.push_back(comma);
                append(call, key);
                call.push_back(comma);
                call.push_back(SqlNode::leaf(Kind::Number, descending ? QStringLiteral("1") : QStringLiteral("0")));
            }
        }
        seq.erase(seq.begin() + qsizetype(at) + 1, seq.begin() + qsizetype(end) + 1);
        seq[at] = SqlNode::word(m_target.orderedAggregates ? QStringLiteral("STRING_AGG") : QStringLiteral("ORA_LISTAGG"));
        seq.insert(seq.begin() + qsizetype(at) + 1, SqlNode::makeGroup(std::move(call)));
    }

    // TRIM([LEADING | TRAILING | BOTH] [c] FROM s) as LTRIM, RTRIM or TRIM of s with the set c.
    void trimFrom(SqlNode &function, SqlNode &group) const
    {
        SqlSeq &kids = group.kids;
        const size_t from = findWord(kids, 0, kids.size(), L1("FROM"));
        // The part before FROM may hold a side, a set of characters, both or neither. Both parts
        // are copied here, before the group's children are overwritten.
        SqlSeq what = argument(kids, {0, from});
        SqlSeq args = argument(kids, {from + 1, kids.size()});
        QString name = QStringLiteral("TRIM");
        if (!what.empty() && (what.front().isWord(L1("LEADING")) || what.front().isWord(L1("TRAILING")) || what.front().isWord(L1("BOTH")))) {
            name = what.front().isWord(L1("LEADING")) ? QStringLiteral("LTRIM")
                : what.front().isWord(L1("TRAILING")) ? QStringLiteral("RTRIM") : name;
            what.erase(what.begin());
            trimSpaces(what);
        }
        if (args.empty())
            unsupported(QStringLiteral("TRIM ... FROM sem texto"));
        args.push_back(SqlNode::symbol(QStringLiteral(", ")));
        // The characters to remove come second, and default to a space. TRIM(LEADING '0' FROM C)
        // becomes LTRIM(C, '0'), and TRIM(BOTH FROM C) becomes TRIM(C, ' ').
        append(args, what.empty() ? SqlSeq{stringLiteral(QStringLiteral(" "))} : what);
        kids = std::move(args);
        // The name is looked up in the target's table like that of any other function, and stays
        // as it is when the table has no entry for it.
        function.token.text = m_target.functions.value(name, name);
    }

    // GREATEST and LEAST compare in the type of their first argument: literals of the other kind
    // are written in it, so an engine that types them by their neighbours keeps Oracle's order.
    static void literalsOfFirstType(SqlNode &group)
    {
        SqlSeq &kids = group.kids;
        const auto items = SqlTree::split(kids, 0, kids.size(), [](const SqlNode &n) { return n.isSymbol(L1(",")); });
        const size_t first = SqlTree::next(kids, items.front().first);
        // When the first argument starts with a column or another expression, its type is not
        // known from the text and the other arguments stay unchanged.
        if (first >= kids.size() || (!kids[first].isKind(Kind::String) && !kids[first].isKind(Kind::Number)))
            return;
        const bool text = kids[first].isKind(Kind::String);
        // Each replacement puts one node in place of one, so the ranges stay valid. GREATEST('10',
        // 9) becomes GREATEST('10', '9'), compared as text, and GREATEST(10, '9') becomes
        // GREATEST(10, (TO_NUMBER('9'))).
        for (size_t k = items.size(); k-- > 1;) {
            const size_t a = SqlTree::next(kids, items[k].first);
            if (a >= items[k].second || SqlTree::next(kids, a + 1) < items[k].second)
                continue; // not a single literal
            if (text && kids[a].isKind(Kind::Number))
                kids[a] = stringLiteral(OracleFormat::numberToChar(kids[a].token.text.toDouble(), {}).toString());
            else if (!text && kids[a].isKind(Kind::String))
                kids[a] = SqlNode::makeGroup({SqlNode::word(QStringLiteral("TO_NUMBER")), SqlNode::makeGroup({kids[a]})});
        }
    }

    // "x LIKE pattern" without ESCAPE gets ESCAPE '' after the pattern, so a backslash the user
    // typed is a backslash.
    static void likeWithoutEscape(SqlSeq &seq)
    {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (!seq[i].isWord(L1("LIKE")))
                continue;
            // Index of the last significant node of the pattern. The scan goes on to a comma, a
            // semicolon or a keyword that ends a pattern, so a concatenation such as '%' || :A ||
            // '%' is covered whole.
            size_t last = SqlTree::npos;
            size_t k = SqlTree::next(seq, i + 1);
            for (; k < seq.size(); k = SqlTree::next(seq, k + 1)) {
                const SqlNode &n = seq[k];
                if (n.isSymbol(L1(",")) || n.isSymbol(L1(";")) || SqlTree::isKeyword(n, SqlTree::EndsLikePattern))
                    break;
                last = k;
            }
            if (last == SqlTree::npos || (k < seq.size() && seq[k].isWord(L1("ESCAPE"))))
                continue;
            // Written as one word node on purpose: the quotes in it are not a string token, so
            // rewriteExpressions does not turn them into NULL like other empty strings.
            seq.insert(seq.begin() + qsizetype(last) + 1, {SqlNode::space(), SqlNode::word(QStringLiteral("ESCAPE ''"))});
            i = last + 2;
        }
    }

    // Translates one level and then the groups in it. Functions come first, as some of them yield
    // new groups and operators; the passes that look at neighbouring nodes come next, and the
    // final loop replaces binds, after which their names can no longer be read. The binds list is
    // shared by all levels of a statement.
    void rewriteExpressions(SqlSeq &seq, const OracleExpressions *operators, QStringList &binds)
    {
        rewriteFunctions(seq);
        if (operators) {
            operators->rewrite(seq);
            if (m_target.oracleOperators)
                operators->orderBy(seq, m_outerJoined);
        }
        if (m_target.likeEscapesByDefault)
            likeWithoutEscape(seq);
        // Gives the bind a type by writing (CAST(:A AS TEXT)) IS NULL. The recursion below meets
        // the same bind inside the cast, where no IS follows it, so the null test keeps it from
        // being wrapped again.
        for (size_t i = 0; i < seq.size(); ++i) {
            if (seq[i].isKind(Kind::Bind) && m_nullTestedBinds.contains(seq[i].token.bindName().toUpper())
                && isNullTest(seq, i))
                seq[i] = SqlNode::makeGroup({SqlNode::word(QStringLiteral("CAST")),
                                             SqlNode::makeGroup({seq[i], SqlNode::word(QStringLiteral(" AS TEXT"))})});
        }
        for (SqlNode &n : seq) {
            if (n.group) {
                rewriteExpressions(n.kids, operators, binds);
            } else if (n.isKind(Kind::Bind)) {
                const QString name = n.token.bindName().toUpper();
                // A name that was seen before keeps its number, so ":A, :B, :A" gives 1, 2, 1 and
                // the caller supplies each value once. The order is that of the rewritten tree,
                // not of the source.
                qsizetype index = binds.indexOf(name);
                if (index < 0) {
                    binds << name;
                    index = binds.size() - 1;
                }
                n = SqlNode::symbol(m_target.bindPrefix + QString::number(index + 1));
            } else if (m_target.foldsToLowerCase && n.isKind(Kind::QuotedIdent)) {
                n = unquotedIfUpperCase(n);
            } else if (n.isKind(Kind::String) && n.token.text == u"''") {
                // Also covers an empty string given as a function argument or a DECODE result, as
                // groups are visited by the same loop.
                n = SqlNode::word(QStringLiteral("NULL")); // Oracle has no empty text
            } else if (n.isWord(L1("ROWID"))) {
                // Reached by the bare word only. The quoted alias that aliasRowid adds is a token
                // of another kind, so the result column keeps the name ROWID.
                n.token.text = m_target.rowid;
            } else if (n.isKind(Kind::Word)) {
                // Upper-cases bare words only; string literals and quoted identifiers are other
                // kinds and keep their letters.
                n.token.text = n.token.text.toUpper();
            }
        }
    }

    // On an engine that folds bare names to lower case, "NOME" in quotes and NOME without them are
    // different names, whereas in Oracle they are the same. An identifier Oracle could write bare
    // therefore loses its quotes.
    static SqlNode unquotedIfUpperCase(const SqlNode &n)
    {
        // PostgreSQL's reserved words, which cannot name a column unquoted.
        static const QSet<QString> reserved = [] {
            QSet<QString> s;
            for (const char *w : {"ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "BOTH",
                                  "CASE", "CAST", "CHECK", "COLLATE", "COLUMN", "CONSTRAINT", "CREATE", "CURRENT_CATALOG",
                                  "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
                                  "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE", "END", "EXCEPT", "FALSE",
                                  "FETCH", "FOR", "FOREIGN", "FROM", "GRANT", "GROUP", "HAVING", "IN", "INITIALLY",
                                  "INTERSECT", "INTO", "LATERAL", "LEADING", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP",
                                  "NOT", "NULL", "OFFSET", "ON", "ONLY", "OR", "ORDER", "PLACING", "PRIMARY",
                                  "REFERENCES", "RETURNING", "SELECT", "SESSION_USER", "SOME", "SYMMETRIC", "TABLE",
                                  "THEN", "TO", "TRAILING", "TRUE", "UNION", "UNIQUE", "USER", "USING", "VARIADIC",
                                  "WHEN", "WHERE", "WINDOW", "WITH", "AUTHORIZATION", "BINARY", "COLLATION",
                                  "CONCURRENTLY", "CROSS", "CURRENT_SCHEMA", "FREEZE", "FULL", "ILIKE", "INNER", "IS",
                                  "ISNULL", "JOIN", "LEFT", "LIKE", "NATURAL", "NOTNULL", "OUTER", "OVERLAPS", "RIGHT",
                                  "SIMILAR", "TABLESAMPLE", "VERBOSE"})
                s.insert(QString::fromLatin1(w));
            return s;
        }();
        static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"));
        const QString name = n.token.text.mid(1, n.token.text.size() - 2);
        if (!plain.match(name).hasMatch())
            return n;
        // A reserved word must stay quoted, but in lower case, which is what a bare name folds to:
        // "ORDER" becomes "order". Mixed case such as "Nome", or a name with a dot or space, was
        // returned unchanged above.
        return reserved.contains(name) ? quoted(name.toLower()) : SqlNode::word(name);
    }

    const QString &m_statement;
    const OracleTarget &m_target;
    const QSet<QString> &m_schemas;
    // May be null; see addPart for how that chooses the treatment of expressions.
    const SqlCatalog *m_catalog;
    // Set by addPart just before the expressions are rewritten, and used there for the ORDER BY
    // handling at every level.
    bool m_outerJoined = false;
    // Numbers the generated names of sub-queries. It is not reset between the statements of a
    // block.
    int m_derivedTables = 0;
    // Sequences the statement advances, and how often each was named so far.
    QHash<QString, int> m_advancing;
    // Upper-case names of binds that the current statement uses in null tests alone.
    QSet<QString> m_nullTestedBinds;
};

} // namespace

// Names are in upper case because rewriteNames looks up the first part of a dotted name in upper
// case. A set passed to rewrite() must follow the same rule, or its schemas are not recognised.
QStringList OracleRewriter::erpSchemas()
{
    return {QStringLiteral("KORVA"),     QStringLiteral("KORVA_VEN"), QStringLiteral("KORVA_FIS"),
            QStringLiteral("KORVA_FIN"), QStringLiteral("KORVA_MAT"), QStringLiteral("KORVA_GER"),
            QStringLiteral("KORVA_FRO"), QStringLiteral("KORVA_RH")};
}

// A new Rewriter serves each call, so counters and bind sets start empty and nothing carries over
// between statements. An unsupported construct leaves this function as a SqlTranslationError.
TranslatedStatement OracleRewriter::rewrite(const QString &oracleSql, const OracleTarget &target,
                                          const QSet<QString> &schemas, const SqlCatalog *catalog)
{
    return Rewriter(oracleSql, target, schemas, catalog).run();
}

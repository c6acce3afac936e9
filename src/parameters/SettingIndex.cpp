// SPDX-License-Identifier: MIT
#include "SettingIndex.h"
#include "CodeFieldTable.h"
#include "DetailQueryTable.h"
#include "SettingCaptionTable.h"
#include "SubRecordTable.h"
#include "UserListTable.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

using Setting = SettingIndex::Setting;
using Tier = SettingIndex::Tier;

// Builds a list of the detail screen's settings from its static tables and ranks them against
// typed words. settings() makes the list once, controls first and then lists. find() compares the
// typed words with each setting's terms, which carry a tier for where they came from; the fixed
// ones are cached per language, and current descriptions are added on each call. Typed text and
// terms both go through fold(), so case and accents do not count. Results are positions in
// settings(), and the cached terms line up with it by position.
QString utf8(const char *text) { return QString::fromUtf8(text).trimmed(); }

// Null for an unknown name, which pagePath() relies on to tell a host that is a frame from one
// that is a page.
const DetailPageTable::Frame *frameNamed(const char *name)
{
    for (const DetailPageTable::Frame &f : DetailPageTable::frames()) {
        if (qstrcmp(f.name, name) == 0)
            return &f;
    }
    return nullptr;
}

// The captions of a page and of the pages it sits on, from the outermost in.
QStringList pagePath(const char *pageName)
{
    for (const DetailPageTable::Page &p : DetailPageTable::pages()) {
        if (qstrcmp(p.name, pageName) != 0)
            continue;
        QStringList path{utf8(p.caption)};
        for (const DetailPageTable::PageControl &pc : DetailPageTable::pageControls()) {
            // An empty host ends the climb: that page control sits on no other page.
            if (qstrcmp(pc.name, p.pageControl) != 0 || !*pc.host)
                continue;
            const DetailPageTable::Frame *hostFrame = frameNamed(pc.host);
            // A host frame leads on through its own page, while any other host is taken as a page
            // name. The recursion puts the outer captions in front.
            path = pagePath(hostFrame ? hostFrame->page : pc.host) + path;
        }
        return path;
    }
    return {};
}

// The pages of a frame, then the frame's caption unless it only repeats the setting's.
QStringList framePath(const DetailPageTable::Frame &frame, const QString &caption)
{
    QStringList path = pagePath(frame.page);
    const QString frameCaption = utf8(frame.caption);
    if (!frameCaption.isEmpty() && frameCaption != caption)
        path << frameCaption;
    return path;
}

// A control without a caption of its own is named by the control before it on its line (the
// end of a range, a code beside its switch), or else by its frame.
QString captionOf(const DetailPageTable::Control &c, const DetailPageTable::Frame &frame)
{
    // A memo's own caption is passed over, so it takes its name from its neighbour or its frame.
    if (*c.caption && c.kind != DetailPageTable::Kind::Memo)
        return utf8(c.caption);
    for (const DetailPageTable::Control &o : DetailPageTable::controls()) {
        // For a control at row 2, column 3, only one at row 2, column 2 of the same frame can lend
        // its caption.
        if (qstrcmp(o.frame, c.frame) == 0 && o.row == c.row && o.col == c.col - 1 && *o.caption)
            return utf8(o.caption);
    }
    return utf8(frame.caption);
}

Setting fromControl(const DetailPageTable::Control &c)
{
    // Every control must name a frame listed in frames(), as the pointer is dereferenced at once.
    const DetailPageTable::Frame &frame = *frameNamed(c.frame);
    Setting s;
    s.control = utf8(c.name);
    s.caption = captionOf(c, frame);
    // Needs the caption set above, since framePath() leaves out a frame caption equal to it.
    s.path = framePath(frame, s.caption);
    s.column = utf8(c.column);
    s.set = c.set;
    if (c.kind == DetailPageTable::Kind::Options) {
        for (const DetailPageTable::Option &o : DetailPageTable::options()) {
            // Options are tied to their control by the column they share, not by the control's
            // name.
            if (qstrcmp(o.column, c.column) == 0)
                s.details << utf8(o.caption);
        }
    }
    if (c.kind == DetailPageTable::Kind::Code) {
        const CodeFieldTable::Row *code = CodeFieldTable::find(c.name);
        // The lookup's description goes before the control's own, and the label is filled in only
        // when both are empty. find() asks for the current description text when either member is
        // set.
        s.description = code && !code->check.description.isEmpty() ? code->check.description : utf8(c.description);
        if (s.description.isEmpty())
            s.descriptionLabel = utf8(c.descriptionLabel);
        if (code)
            s.names << code->check.table;
    }
    return s;
}

// A list of the screen: named by its frame, or by its page when the frame has no caption.
Setting fromList(const DetailQueryTable::List &list)
{
    const DetailPageTable::Frame &frame = *frameNamed(list.frame);
    Setting s;
    s.control = utf8(list.grid);
    s.path = pagePath(frame.page);
    s.caption = utf8(frame.caption);
    // The page caption is moved, not copied, so shown() does not repeat it: path A, B with no
    // frame caption becomes path A and caption B.
    if (s.caption.isEmpty() && !s.path.isEmpty())
        s.caption = s.path.takeLast();
    for (const DetailQueryTable::Column &c : list.columns) {
        s.details << utf8(c.title);
        s.names << utf8(c.field);
    }
    const QString query = utf8(list.query);
    if (const UserListTable::List *users = UserListTable::find(query))
        s.names << utf8(users->table);
    if (const SubRecordTable::List *records = SubRecordTable::find(query))
        s.names << utf8(records->table);
    return s;
}

// One searchable word, already folded, with its source; a lower tier value ranks better.
struct Term
{
    QString word;
    Tier tier;
};

void addWords(std::vector<Term> &terms, const QString &text, Tier tier)
{
    for (const QString &w : SettingIndex::words(text))
        terms.push_back({w, tier});
}

// A column or table name is found by its words and by its whole name ("cte_aliquota").
void addName(std::vector<Term> &terms, const QString &name)
{
    addWords(terms, name, Tier::Column);
    const QString whole = SettingIndex::fold(name);
    // words() splits at underscores while find() keeps them in typed words, so CTE_ALIQUOTA is
    // stored as cte, aliquota and cte_aliquota.
    terms.push_back({whole, Tier::Column});
    // find() splits typed text at the dot, so KORVA_VEN.HISTORICO_PARAMETROS arrives as korva_ven
    // and historico_parametros; the second matches only this shortened term.
    const qsizetype dot = whole.lastIndexOf(u'.'); // a table without its schema
    if (dot >= 0)
        terms.push_back({whole.mid(dot + 1), Tier::Column});
}

// The words of a setting that do not change while the screen is open, in one language.
std::vector<Term> fixedTerms(const Setting &s, int language)
{
    // Translations are added beside the Portuguese words, not in their place, so the captions on
    // screen can be searched in every language. An empty translation adds no terms.
    const auto translated = [language](const QString &caption) {
        return language == 1 ? QString() : SettingCaptionTable::translate(caption, language);
    };
    std::vector<Term> terms;
    addWords(terms, s.caption, Tier::Caption);
    addWords(terms, translated(s.caption), Tier::Caption);
    for (const QString &place : s.path) {
        addWords(terms, place, Tier::Place);
        addWords(terms, translated(place), Tier::Place);
    }
    for (const QString &detail : s.details) {
        addWords(terms, detail, Tier::Detail);
        addWords(terms, translated(detail), Tier::Detail);
    }
    if (!s.column.isEmpty())
        addName(terms, s.column);
    for (const QString &name : s.names)
        addName(terms, name);
    return terms;
}

// The best tier at which `word` begins a term, scored so that a whole word beats a prefix.
int scoreOf(const QString &word, const std::vector<Term> &terms)
{
    int best = -1;
    for (const Term &t : terms) {
        if (!t.word.startsWith(word))
            continue;
        // With tier value 1 a whole word scores 2 and a prefix 3, and with tier value 2 a whole
        // word scores 4. The tier therefore decides first, and wholeness only within it.
        const int score = int(t.tier) * 2 + (t.word.size() == word.size() ? 0 : 1);
        if (best < 0 || score < best)
            best = score;
    }
    // Stays -1 when no term begins with the word, which find() treats as a failed match.
    return best;
}

} // namespace

// Joins path and caption; a part without a translation stays in Portuguese.
QString SettingIndex::Setting::shown(int language) const
{
    QStringList parts = path + QStringList{caption};
    if (language != 1) {
        for (QString &part : parts) {
            const QString translated = SettingCaptionTable::translate(part, language);
            if (!translated.isEmpty())
                part = translated;
        }
    }
    return parts.join(QStringLiteral(" › "));
}

// Built on first use and unchanged afterwards, so positions in it stay valid for as long as the
// program runs.
const std::vector<Setting> &SettingIndex::settings()
{
    static const std::vector<Setting> all = [] {
        std::vector<Setting> list;
        for (const DetailPageTable::Control &c : DetailPageTable::controls()) {
            if (c.kind != DetailPageTable::Kind::Action)
                list.push_back(fromControl(c));
        }
        for (const DetailQueryTable::List &l : DetailQueryTable::lists()) {
            // fromList() needs both: the frame gives the path and caption, the grid the control
            // name.
            if (l.frame && l.grid)
                list.push_back(fromList(l));
        }
        return list;
    }();
    return all;
}

// Matches the exact name, case included; a list is found by its grid's name, and -1 means there is
// none.
int SettingIndex::indexOf(const QString &control)
{
    const std::vector<Setting> &all = settings();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Setting &s) { return s.control == control; });
    return it == all.end() ? -1 : int(it - all.begin());
}

QString SettingIndex::fold(const QString &text)
{
    // Decomposition splits an accented letter into its base and a combining mark, and the loop
    // drops the mark: "Alíquota" becomes "aliquota".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            out += c;
    }
    return out.toCaseFolded();
}

QStringList SettingIndex::words(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return fold(text).split(separators, Qt::SkipEmptyParts);
}

QVector<int> SettingIndex::find(const QString &text, int language, const Descriptions &descriptions)
{
    // A query word keeps its underscores, so that a column is found by its whole name.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}_]+"));
    const QStringList typed = fold(text).split(separators, Qt::SkipEmptyParts);
    // Blank text, or text of punctuation alone, finds nothing rather than everything.
    if (typed.isEmpty())
        return {};
    const std::vector<Setting> &all = settings();
    static std::array<std::vector<std::vector<Term>>, 3> byLanguage;
    // Languages outside 1 to 3 fall to the nearest one: 0 uses Portuguese, 5 English.
    const int slot = std::clamp(language, 1, 3) - 1;
    std::vector<std::vector<Term>> &fixed = byLanguage[slot];
    if (fixed.empty()) {
        for (const Setting &s : all)
            fixed.push_back(fixedTerms(s, slot + 1));
    }

    std::vector<std::pair<int, int>> scored; // score, setting
    for (int i = 0; i < int(all.size()); ++i) {
        // A copy, so that descriptions, which can change between calls, never enter the cache.
        std::vector<Term> terms = fixed[i];
        if (descriptions && (!all[i].description.isEmpty() || !all[i].descriptionLabel.isEmpty()))
            addWords(terms, descriptions(all[i]), Tier::Description);
        int total = 0;
        for (const QString &word : typed) {
            const int score = scoreOf(word, terms);
            // Every typed word has to match somewhere in the setting; one miss rules it out,
            // whatever the others scored.
            if (score < 0) {
                total = -1;
                break;
            }
            total += score;
        }
        if (total >= 0)
            scored.push_back({total, i});
    }
    // Lower totals come first, and the stable sort leaves equal ones in the order of settings().
    std::stable_sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<int> out;
    for (const auto &[score, index] : scored)
        out << index;
    return out;
}

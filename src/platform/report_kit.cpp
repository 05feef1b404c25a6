#include "platform/report_kit.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/report_fonts.h"

// ---- Page model ----

ReportObject& ReportBand::Add(ReportObject object)
{
    return objects.emplace_back(std::move(object));
}

ReportBand& ReportPage::AddBand(ReportBandKind kind, double left, double top, double width, double height)
{
    ReportBand& band = bands.emplace_back();
    band.kind = kind;
    band.left = left;
    band.top = top;
    band.width = width;
    band.height = height;
    return band;
}

ReportBand* ReportPage::Band(ReportBandKind kind)
{
    for (ReportBand& band : bands)
        if (band.kind == kind)
            return &band;
    return nullptr;
}

const ReportBand* ReportPage::Band(ReportBandKind kind) const
{
    return const_cast<ReportPage*>(this)->Band(kind);
}

ReportObject& ReportPage::Add(ReportObject object)
{
    return objects.emplace_back(std::move(object));
}

ReportPage& ReportDocument::AddPage(const std::string& name)
{
    ReportPage& page = pages.emplace_back();
    page.name = name;
    return page;
}

ReportPage* ReportDocument::FindPage(const std::string& name)
{
    for (ReportPage& page : pages)
        if (page.name == name)
            return &page;
    return nullptr;
}

void ReportDocument::Clear()
{
    pages.clear();
    nameCounter_ = 0;
}

std::string ReportDocument::UniqueName(const std::string& prefix)
{
    return prefix + std::to_string(++nameCounter_);
}

ReportObject* ReportDocument::FindObject(const std::string& name)
{
    for (ReportPage& page : pages) {
        for (ReportObject& object : page.objects)
            if (object.name == name)
                return &object;
        for (ReportBand& band : page.bands)
            for (ReportObject& object : band.objects)
                if (object.name == name)
                    return &object;
    }
    return nullptr;
}

ReportObject ReportMemoObject(const std::string& text, double left, double top, double width, double height)
{
    ReportObject memo;
    memo.kind = ReportObjectKind::Memo;
    memo.text = text;
    memo.left = left;
    memo.top = top;
    memo.width = width;
    memo.height = height;
    return memo;
}

ReportObject ReportLineObject(double left, double top, double width, double height)
{
    ReportObject line = ReportMemoObject({}, left, top, width, height);
    line.kind = ReportObjectKind::Line;
    return line;
}

ReportObject ReportShapeObject(ReportShapeKind shape, double left, double top, double width, double height)
{
    ReportObject object = ReportMemoObject({}, left, top, width, height);
    object.kind = ReportObjectKind::Shape;
    object.shape = shape;
    return object;
}

ReportObject ReportPictureObject(const QImage& image, double left, double top, double width, double height)
{
    ReportObject picture = ReportMemoObject({}, left, top, width, height);
    picture.kind = ReportObjectKind::Picture;
    picture.image = image;
    return picture;
}

// ---- Mark-up ----

namespace {

// One character of a memo's text with the format it prints in.
struct StyledChar
{
    QString text;  // one code point
    bool bold = false;
    int script = 0;  // -1 subscript, 0 normal, 1 superscript
    bool lineBreak = false;
};

bool StartsWithTag(const std::string& text, size_t at, const char* tag)
{
    const size_t n = std::char_traits<char>::length(tag);
    if (text.size() - at < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != tag[i])
            return false;
    return true;
}

std::vector<StyledChar> ParseMarkup(const std::string& text, bool html, bool boldBase)
{
    std::vector<StyledChar> chars;
    int boldDepth = boldBase ? 1 : 0;
    std::vector<int> scripts;  // open <sub>/<sup>, innermost last
    std::string plain;
    auto flush = [&]() {
        const QString q = QString::fromStdString(plain);
        for (qsizetype i = 0; i < q.size();) {
            StyledChar c;
            const qsizetype n = (q.at(i).isHighSurrogate() && i + 1 < q.size()) ? 2 : 1;
            c.text = q.mid(i, n);
            i += n;
            c.bold = boldDepth > 0;
            c.script = scripts.empty() ? 0 : scripts.back();
            if (c.text == QStringLiteral("\n")) {
                c.lineBreak = true;
                c.text.clear();
            } else if (c.text == QStringLiteral("\r")) {
                continue;
            }
            chars.push_back(c);
        }
        plain.clear();
    };
    struct Entity
    {
        const char* name;
        char value;
    };
    static constexpr Entity entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
    for (size_t i = 0; i < text.size();) {
        if (html && text[i] == '<') {
            struct Tag
            {
                const char* tag;
                int action;  // 1 bold on, 2 bold off, 3 sub, 4 sup, 5 script off, 6 break
            };
            static constexpr Tag tags[] = {{"<b>", 1},     {"</b>", 2},    {"<sub>", 3}, {"<sup>", 4},
                                           {"</sub>", 5},  {"</sup>", 5},  {"<br>", 6},  {"<br/>", 6},
                                           {"<br />", 6}};
            bool matched = false;
            for (const Tag& tag : tags) {
                if (!StartsWithTag(text, i, tag.tag))
                    continue;
                flush();
                switch (tag.action) {
                case 1: ++boldDepth; break;
                case 2: boldDepth = std::max(boldBase ? 1 : 0, boldDepth - 1); break;
                case 3: scripts.push_back(-1); break;
                case 4: scripts.push_back(1); break;
                case 5: if (!scripts.empty()) scripts.pop_back(); break;
                default: plain = "\n"; flush(); break;
                }
                i += std::char_traits<char>::length(tag.tag);
                matched = true;
                break;
            }
            if (matched)
                continue;
        }
        if (html && text[i] == '&') {
            bool matched = false;
            for (const Entity& entity : entities) {
                if (StartsWithTag(text, i, entity.name)) {
                    plain += entity.value;
                    i += std::char_traits<char>::length(entity.name);
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        plain += text[i++];
    }
    flush();
    return chars;
}

// Sub- and superscripts print smaller and off the baseline.
constexpr double kScriptScale = 0.7;

int ScriptSize(int fontSize, int script)
{
    return script == 0 ? fontSize : std::max(1, int(std::lround(fontSize * kScriptScale)));
}

const QFontMetricsF& Metrics(const std::string& family, int size, bool bold)
{
    static std::map<std::tuple<std::string, int, bool>, QFontMetricsF> cache;
    const auto key = std::make_tuple(family, size, bold);
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, QFontMetricsF(ReportQFont(family, size, bold, ReportMeasureDevice()),
                                                 ReportMeasureDevice())).first;
    return found->second;
}

// What a report's texts take (their advances, lines and extents) is worked out once for each text
// and font and kept: a drawing asks for the same ones over and over while it places its texts,
// and laying a text out takes long. Reports are built on the main thread only; a long session's
// texts never fill the memory.
template <class Value>
class Remembered
{
public:
    template <class Work>
    Value Get(std::string key, Work work)
    {
        if (const auto found = known_.find(key); found != known_.end())
            return found->second;
        if (known_.size() >= kMostKept)
            known_.clear();
        const Value value = work();
        known_.emplace(std::move(key), value);
        return value;
    }

private:
    static constexpr size_t kMostKept = 100000;
    std::unordered_map<std::string, Value> known_;
};

// A key of a text in a font: the text, then the font's name and the numbers that set it apart.
template <size_t N>
std::string TextKey(const std::string& text, const std::string& fontName, const std::array<double, N>& numbers)
{
    std::string key = text;
    key += '\0';
    key += fontName;
    key += '\0';
    key.append(reinterpret_cast<const char*>(numbers.data()), sizeof(double) * N);
    return key;
}

// The advance of a piece of text in a font.
double Advance(const std::string& family, int size, bool bold, const QString& text)
{
    static Remembered<double> advances;
    // the text's own UTF-16 code units: each text its own key
    const std::string units(reinterpret_cast<const char*>(text.utf16()), sizeof(char16_t) * size_t(text.size()));
    return advances.Get(TextKey(units, family, std::array<double, 2>{double(size), double(bold)}),
                        [&] { return Metrics(family, size, bold).horizontalAdvance(text); });
}

// Inner gap of a memo between its box and its text.
constexpr double kMemoGapX = 2.0;
constexpr double kMemoGapY = 1.0;
// How far a printed line may reach past a wrapped memo's box: the rounding of the font metrics.
constexpr double kDepthRounding = 0.5;

}  // namespace

std::string ReportPlainText(const std::string& text, bool html)
{
    // a text of plain ASCII without mark-up, entities or carriage returns reads as it stands:
    // most of a drawing's numbers, asked for over and over while the drawing places them
    if (std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80 && c != '<' && c != '&' && c != '\r';
        }))
        return text;
    // the others are read once each: the drawings ask for the same ones over and over
    static Remembered<std::string> plainTexts;
    return plainTexts.Get(TextKey(text, {}, std::array<double, 1>{double(html)}), [&] {
        std::string plain;
        for (const StyledChar& c : ParseMarkup(text, html, false))
            plain += c.lineBreak ? std::string("\n") : c.text.toStdString();
        return plain;
    });
}

std::string ReportFontFamily(const std::string& fontName)
{
    return ReportFaceFor(fontName);
}

namespace {

struct Piece
{
    QString text;
    bool bold = false;
    int script = 0;
    double width = 0.0;
};

// A word: pieces without a blank; `blanksBefore` blanks stand between it and the word before.
struct Word
{
    std::vector<Piece> pieces;
    double width = 0.0;
    int blanksBefore = 0;
    double blankWidth = 0.0;
};

// A laid-out line: words [first, last) of its paragraph.
struct Line
{
    const std::vector<Word>* words = nullptr;
    size_t first = 0;
    size_t last = 0;
    double width = 0.0;
    bool endsParagraph = true;
};

// `depth`: the room below the first line's top for a wrapped memo's lines; 0 for no limit.
ReportTextLayout Layout(const std::string& text, const ReportObject& memo, double lineLength, bool wrap,
                        double depth = 0.0)
{
    const std::string family = ReportFontFamily(memo.fontName);
    const std::vector<StyledChar> chars = ParseMarkup(text, memo.html, memo.bold);
    const QFontMetricsF& base = Metrics(family, memo.fontSize, memo.bold);
    auto widthOf = [&](const QString& s, bool bold, int script) {
        return Advance(family, ScriptSize(memo.fontSize, script), bold, s);
    };

    // Paragraphs (split at line breaks) of words.
    std::vector<std::vector<Word>> paragraphs(1);
    Word current;
    int blanks = 0;
    double blankWidth = 0.0;
    auto endWord = [&]() {
        if (current.pieces.empty())
            return;
        for (Piece& piece : current.pieces) {
            piece.width = widthOf(piece.text, piece.bold, piece.script);
            current.width += piece.width;
        }
        paragraphs.back().push_back(std::move(current));
        current = Word{};
    };
    for (const StyledChar& c : chars) {
        if (c.lineBreak) {
            endWord();
            paragraphs.emplace_back();
            blanks = 0;
            continue;
        }
        if (c.text == QStringLiteral(" ")) {
            endWord();
            ++blanks;
            blankWidth = widthOf(c.text, c.bold, c.script);
            continue;
        }
        if (current.pieces.empty()) {
            current.blanksBefore = blanks;
            current.blankWidth = blankWidth;
            blanks = 0;
        }
        if (current.pieces.empty() || current.pieces.back().bold != c.bold || current.pieces.back().script != c.script)
            current.pieces.push_back(Piece{{}, c.bold, c.script, 0.0});
        current.pieces.back().text += c.text;
    }
    endWord();

    std::vector<Line> lines;
    for (const std::vector<Word>& words : paragraphs) {
        if (words.empty()) {
            lines.push_back(Line{&words, 0, 0, 0.0, true});
            continue;
        }
        size_t i = 0;
        while (i < words.size()) {
            Line line{&words, i, i, 0.0, true};
            while (line.last < words.size()) {
                const Word& word = words[line.last];
                // Blanks that open the paragraph print; blanks at a wrap do not.
                const double blanksWidth = (line.last > line.first || line.first == 0) ? word.blanksBefore * word.blankWidth : 0.0;
                const double add = blanksWidth + word.width;
                if (wrap && line.last > line.first && line.width + add > lineLength + 1e-6) {
                    line.endsParagraph = false;
                    break;
                }
                line.width += add;
                ++line.last;
            }
            lines.push_back(line);
            i = line.last;
        }
    }

    ReportTextLayout layout;
    const double lineHeight = base.height();
    const double ascent = base.ascent();
    // Where each run of a line stands across the line and how far its own font reaches above
    // and below its baseline; the baseline is set once the line's top is known.
    struct PlacedRun
    {
        ReportTextRun run;
        double raise = 0.0;  // baseline below the line's top
        double above = 0.0;
        double below = 0.0;
    };
    auto placeLine = [&](const Line& line) {
        std::vector<PlacedRun> placed;
        const std::vector<Word>& words = *line.words;
        double x = 0.0;
        double blanksExtra = 0.0;
        const double free = lineLength - line.width;
        switch (memo.align) {
        case ReportAlign::Right: x = free; break;
        case ReportAlign::Center: x = free / 2.0; break;
        case ReportAlign::Justify:
            // Every line of a paragraph but its last fills the width.
            if (!line.endsParagraph && free > 0) {
                int gaps = 0;
                for (size_t w = line.first + 1; w < line.last; ++w)
                    gaps += std::max(1, words[w].blanksBefore);
                if (gaps > 0)
                    blanksExtra = free / gaps;
            }
            break;
        case ReportAlign::Left: break;
        }
        for (size_t w = line.first; w < line.last; ++w) {
            const Word& word = words[w];
            if (w > line.first || line.first == 0)
                x += word.blanksBefore * word.blankWidth + (w > line.first ? blanksExtra * std::max(1, word.blanksBefore) : 0.0);
            for (const Piece& piece : word.pieces) {
                PlacedRun p;
                p.run.text = piece.text.toStdString();
                p.run.x = x;
                p.run.width = piece.width;
                p.run.bold = piece.bold;
                p.run.fontSize = ScriptSize(memo.fontSize, piece.script);
                p.raise = ascent + (piece.script < 0 ? 0.25 * ascent : piece.script > 0 ? -0.4 * ascent : 0.0);
                const QFontMetricsF& own = Metrics(family, p.run.fontSize, piece.bold);
                p.above = own.ascent();
                p.below = own.descent();
                placed.push_back(std::move(p));
                x += piece.width;
            }
        }
        return placed;
    };
    // Lines follow one another a line height apart; a line comes down further where one of its
    // runs would reach into a run of the line above it, as a superscript under a subscript does.
    std::vector<std::vector<PlacedRun>> placedLines;
    std::vector<double> tops;
    for (const Line& line : lines) {
        std::vector<PlacedRun> placed = placeLine(line);
        double top = tops.empty() ? 0.0 : tops.back() + lineHeight;
        if (!tops.empty()) {
            double extra = 0.0;
            for (const PlacedRun& upper : placedLines.back())
                for (const PlacedRun& lower : placed)
                    if (upper.run.x < lower.run.x + lower.run.width && lower.run.x < upper.run.x + upper.run.width)
                        extra = std::max(extra, tops.back() + upper.raise + upper.below - (top + lower.raise - lower.above));
            top += extra;
        }
        tops.push_back(top);
        placedLines.push_back(std::move(placed));
    }
    layout.lineCount = int(lines.size());
    layout.height = lines.empty() ? 0.0 : tops.back() + lineHeight;
    // A line that would reach past the box by more than a rounding does not print.
    size_t printed = lines.size();
    if (wrap && depth > 0.0) {
        printed = 1;
        while (printed < lines.size() && tops[printed] + lineHeight <= depth + kDepthRounding)
            ++printed;
        printed = std::min(printed, lines.size());
    }
    layout.printedLineCount = int(printed);
    layout.printedHeight = printed == 0 ? 0.0 : tops[printed - 1] + lineHeight;
    for (size_t n = 0; n < printed; ++n)
        for (PlacedRun& p : placedLines[n]) {
            p.run.baseline = tops[n] + p.raise;
            layout.runs.push_back(std::move(p.run));
        }
    return layout;
}

}  // namespace

ReportTextLayout LayoutReportMemo(const ReportObject& memo, const std::string* text)
{
    const bool turned = memo.rotation == 90 || memo.rotation == 270;
    const double boxLength = turned ? memo.height : memo.width;
    const double boxDepth = turned ? memo.width : memo.height;
    ReportTextLayout layout = Layout(text ? *text : memo.text, memo, boxLength - 2 * kMemoGapX, memo.wordWrap,
                                     std::max(1e-3, boxDepth - kMemoGapY));
    for (ReportTextRun& run : layout.runs) {
        run.x += kMemoGapX;
        run.baseline += kMemoGapY;
    }
    return layout;
}

namespace {

// How far a memo's printed lines reach in its unrotated box: from the inner gap down, across
// from `from` to `to`; none where it prints no line.
struct PrintedLines
{
    bool none = true;
    double from = 0.0, to = 0.0, depth = 0.0;
};

// The printed lines of a memo: the same for the same text, font and box wherever the box stands.
PrintedLines LinesOf(const ReportObject& memo)
{
    static Remembered<PrintedLines> printed;
    const std::array<double, 8> numbers{memo.width, memo.height, double(memo.fontSize), double(memo.rotation),
                                        double(memo.align), double(memo.html), double(memo.bold), double(memo.wordWrap)};
    return printed.Get(TextKey(memo.text, memo.fontName, numbers), [&] {
        PrintedLines lines;
        const ReportTextLayout layout = LayoutReportMemo(memo);
        if (!layout.runs.empty()) {
            lines.none = false;
            lines.from = lines.to = layout.runs.front().x;
            for (const ReportTextRun& run : layout.runs) {
                lines.from = std::min(lines.from, run.x);
                lines.to = std::max(lines.to, run.x + run.width);
            }
            lines.depth = layout.printedHeight;
        }
        return lines;
    });
}

}  // namespace

ReportRect MemoTextBox(const ReportObject& memo)
{
    const PrintedLines lines = LinesOf(memo);
    if (lines.none)
        return {memo.left, memo.top, 0.0, 0.0};
    // the lines in the unrotated box: from the inner gap down, as wide as their runs reach
    const double from = lines.from, to = lines.to;
    const double length = to - from, depth = lines.depth;
    // turned as the renderer turns the box: 90 reads upwards from its lower edge, 180 hangs from
    // its lower right corner, 270 reads downwards from its upper right corner
    switch (memo.rotation) {
    case 90:
        return {memo.left + kMemoGapY, memo.top + memo.height - to, depth, length};
    case 180:
        return {memo.left + memo.width - to, memo.top + memo.height - kMemoGapY - depth, length, depth};
    case 270:
        return {memo.left + memo.width - kMemoGapY - depth, memo.top + from, depth, length};
    default:
        return {memo.left + from, memo.top + kMemoGapY, length, depth};
    }
}

double ReportMemoFullDepth(const ReportObject& memo)
{
    // The last line may end on the box's edge, as the printing of a wrapped memo allows.
    return kMemoGapY + LayoutReportMemo(memo).height - kDepthRounding;
}

ReportTextExtent MeasureReportText(const std::string& text, const std::string& fontName, int fontSize, bool bold,
                                   bool html)
{
    static Remembered<ReportTextExtent> extents;
    return extents.Get(TextKey(text, fontName, std::array<double, 3>{double(fontSize), double(bold), double(html)}), [&] {
        ReportObject memo = ReportMemoObject(text, 0, 0, 0, 0);
        memo.fontName = fontName;
        memo.fontSize = fontSize;
        memo.bold = bold;
        memo.html = html;
        const ReportTextLayout layout = Layout(text, memo, 0.0, false);
        ReportTextExtent extent;
        for (const ReportTextRun& run : layout.runs)
            extent.width = std::max(extent.width, run.x + run.width);
        extent.height = layout.height;
        return extent;
    });
}

#include "platform/report/pdfwriter.h"
#include "platform/files/filemodes.h"

#include "data/errors.h"
#include "platform/progress/backgroundwork.h"
#include "platform/report/fontsubset.h"
#include "platform/report/pagelines.h"
#include "platform/report/textmetrics.h"
#include "platform/report/zlibstream.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>
#include <array>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace orva::platform::report {
namespace {

constexpr double kPointsPerUnit = 72.0 / 96.0;

/// A number in hundredths, rounded half away from zero.
inline long long hundredthsOf(double value) {
    return static_cast<long long>(value * 100 + (value < 0 ? -0.5 : 0.5));
}

/// A number of hundredths as PDF writes it: at most two decimals, no trailing zeros. The
/// page contents hold a few of them per cell, so the digits are written by hand.
template <typename Out> void hundredths(Out& out, long long value) {
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    const auto fraction = static_cast<int>(value % 100);
    if (fraction != 0) {
        if (fraction % 10 != 0)
            *--p = static_cast<char>('0' + fraction % 10);
        *--p = static_cast<char>('0' + fraction / 10);
        *--p = '.';
    }
    long long whole = value / 100;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative)
        *--p = '-';
    out.append(p, static_cast<std::size_t>(end - p));
}

/// A number as PDF writes it: at most two decimals, no trailing zeros.
template <typename Out> void number(Out& out, double value) {
    hundredths(out, hundredthsOf(value));
}

template <typename Out>
void numbers(Out& out, std::initializer_list<double> values, const char* op) {
    for (double v : values) {
        number(out, v);
        out += ' ';
    }
    out += op;
    out += '\n';
}

/// A face embedded in the file: the glyphs the pages use, with the characters they stand
/// for (so that text copied from the PDF, or extracted from it, is the text printed).
struct EmbeddedFace {
    QRawFont raw;
    QByteArray resource; ///< "/F1"
    int object = 0;      ///< the Type0 font
    std::vector<quint8> used;
    std::unordered_map<quint32, char32_t> characters;
};

/// A character as the page contents write it: the embedded face of its glyph, the glyph
/// number's two bytes as they stand inside a literal string (escapes included), and its
/// advance. Found once per text object and character; a list repeats a few dozen letters.
struct GlyphCode {
    int face = -1; ///< index into the writer's faces; -1 until looked up
    quint8 length = 0;
    std::array<char, 4> bytes{};
    double advance = 0; ///< units
};

/// What the writer keeps per text object: its glyphs, which embedded face each of their
/// faces is, and the codes of the characters printed so far.
struct TextStyle {
    TextStyle(const QFont& font, std::size_t order)
        : metrics(font), underline(font.underline()), order(order) {}
    TextMeasure metrics;
    bool underline;
    std::size_t order;      ///< place in the writer's list of styles, in the order first met
    std::vector<int> faces; ///< glyph face -> index into the writer's faces
    std::array<GlyphCode, 0x250> latin{};
    std::unordered_map<char32_t, GlyphCode> others;
};

/// The bytes of a glyph number in a PDF literal string (two bytes, big-endian).
void glyphBytes(GlyphCode& code, quint32 index) {
    code.length = 0;
    for (const char b : {static_cast<char>((index >> 8) & 0xFF), static_cast<char>(index & 0xFF)}) {
        if (b == '(' || b == ')' || b == '\\') {
            code.bytes[code.length++] = '\\';
        } else if (b == '\r') {
            code.bytes[code.length++] = '\\';
            code.bytes[code.length++] = 'r';
            continue;
        }
        code.bytes[code.length++] = b;
    }
}

QByteArray hex4(quint32 v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(v & 0xFFFF));
    return QByteArray(buffer, 4);
}

/// UTF-16 of a character in hexadecimal, as a ToUnicode map writes it.
QByteArray utf16Hex(char32_t c) {
    if (c < 0x10000)
        return hex4(c);
    const char32_t v = c - 0x10000;
    return hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
}

/// The PostScript name of a face for the font dictionary: no blanks or delimiters.
QByteArray postScriptName(const QRawFont& raw) {
    QByteArray name;
    for (const QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%# ").contains(c))
            name += static_cast<char>(c.unicode());
    return name.isEmpty() ? QByteArray("Font") : name;
}

/// Compresses the pages' contents on a thread of its own while the next pages are
/// written: the two take about as long, and a machine has two cores at least. When the
/// writing is done, the writing thread compresses too, from the last page back, so a
/// busy machine that gives the other thread little time does not keep the file waiting.
class Compressor {
public:
    Compressor() : thread_([this] { run(); }) {}
    /// Stops after the page being compressed (the writing failed or was cancelled).
    ~Compressor() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
            end_ = next_;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    void add(std::string content) {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(content));
            packed_.emplace_back();
            end_ = waiting_.size();
        }
        wake_.notify_one();
    }
    /// Every content added, compressed, in order.
    std::vector<QByteArray> finish() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        ZlibCompressor finishing(kLevel);
        while (true) {
            std::size_t page = 0;
            std::string content;
            {
                const std::lock_guard lock(mutex_);
                if (next_ >= end_)
                    break;
                page = --end_;
                content = std::move(waiting_[page]);
            }
            QByteArray packed = finishing.compress(content.data(), content.size());
            const std::lock_guard lock(mutex_);
            packed_[page] = std::move(packed);
        }
        if (thread_.joinable())
            thread_.join();
        return {std::make_move_iterator(packed_.begin()), std::make_move_iterator(packed_.end())};
    }

private:
    /// The fastest: contents are mostly numbers and glyph codes that compress well anyway.
    static constexpr int kLevel = 1;

    void run() {
        // Without memory for its tables this thread takes no page: finish() does them all.
        std::optional<ZlibCompressor> made;
        try {
            made.emplace(kLevel);
        } catch (const std::bad_alloc&) {
            return;
        }
        ZlibCompressor& compressor = *made;
        while (true) {
            std::size_t page = 0;
            std::string content;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return next_ < end_ || done_; });
                if (next_ >= end_)
                    return;
                page = next_++;
                content = std::move(waiting_[page]);
            }
            QByteArray packed = compressor.compress(content.data(), content.size());
            const std::lock_guard lock(mutex_);
            packed_[page] = std::move(packed);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    // Pages are taken from the front by the thread and from the back by finish(); a
    // deque keeps the pages already handed out in place while more are added.
    std::deque<std::string> waiting_;
    std::deque<QByteArray> packed_;
    std::size_t next_ = 0; ///< first page not taken by the thread
    std::size_t end_ = 0;  ///< one past the last page not taken by finish()
    bool done_ = false;
    std::thread thread_;
};

class Writer {
public:
    Writer() { file_ = "%PDF-1.6\n%\xE2\xE3\xCF\xD3\n"; }

    QByteArray write(const PreparedReport& report, WorkControl* work) {
        file_.reserve(static_cast<qsizetype>(report.pages.size()) * 8192 + 4096);
        const int catalog = reserve();
        const int pages = reserve();
        resources_ = reserve();
        if (work)
            work->setTotal(static_cast<int>(report.pages.size()));
        Compressor compressor;
        for (std::size_t p = 0; p < report.pages.size(); ++p) {
            if (work) {
                work->setDone(static_cast<int>(p));
                work->checkCanceled();
            }
            compressor.add(pageContent(report.pages[p]));
        }
        const std::vector<QByteArray> contents = compressor.finish();
        std::vector<int> pageObjects;
        for (std::size_t p = 0; p < report.pages.size(); ++p)
            pageObjects.push_back(writePage(report.pages[p], contents[p], pages));

        begin(catalog);
        file_ += "<< /Type /Catalog /Pages ";
        ref(pages);
        file_ += " >>\n";
        end();
        begin(pages);
        file_ += "<< /Type /Pages /Count " + QByteArray::number(pageObjects.size()) + " /Kids [";
        for (int page : pageObjects) {
            ref(page);
            file_ += ' ';
        }
        file_ += "] >>\n";
        end();
        writeResources();
        const int info = reserve();
        begin(info);
        file_ += "<< /Creator (Orva) /Producer (Orva) /Title <FEFF";
        for (QChar c : report.title)
            file_ += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
        file_ += "> >>\n";
        end();

        const qint64 xref = file_.size();
        file_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        char entry[32];
        for (qint64 offset : offsets_) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(offset));
            file_ += entry;
        }
        file_ += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root ";
        ref(catalog);
        file_ += " /Info ";
        ref(info);
        file_ += " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return std::move(file_);
    }

private:
    int reserve() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size());
    }
    void begin(int object) {
        offsets_[static_cast<std::size_t>(object - 1)] = file_.size();
        file_ += QByteArray::number(object) + " 0 obj\n";
    }
    void end() { file_ += "endobj\n"; }
    void ref(int object) { file_ += QByteArray::number(object) + " 0 R"; }

    /// The drawing of a page: fills and pictures, texts, then the rules over them.
    std::string pageContent(const PreparedPage& page) {
        height_ = page.size().height() * kPointsPerUnit;
        std::string content;
        content.reserve(contentSize_ + 1024);
        content += "q\n";
        // One walk over the items: fills and pictures go straight into the contents, the
        // texts into a buffer of their own that follows them.
        texts_.clear();
        lineX_ = lineY_ = 0;
        currentFace_ = -1;
        currentColor_ = QColor();
        std::vector<PageLine> underlines;
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items) {
                background(content, item);
                if (item.object->kind == ObjectKind::Text && !item.text.isEmpty())
                    text(texts_, item, underlines);
            }
        content += "BT\n";
        content += texts_;
        content += "ET\n";
        std::vector<PageLine> lines = PageLines(page);
        lines.insert(lines.end(), underlines.begin(), underlines.end());
        rules(content, lines);
        content += "Q\n";
        contentSize_ = std::max(contentSize_, content.size());
        return content;
    }

    /// A page and its contents, compressed.
    int writePage(const PreparedPage& page, const QByteArray& zlib, int parent) {
        const QSizeF size = page.size() * kPointsPerUnit;
        const int stream = reserve();
        begin(stream);
        file_ +=
            "<< /Length " + QByteArray::number(zlib.size()) + " /Filter /FlateDecode >>\nstream\n";
        file_.append(zlib);
        file_ += "\nendstream\n";
        end();
        const int object = reserve();
        begin(object);
        file_ += "<< /Type /Page /Parent ";
        ref(parent);
        file_ += " /MediaBox [0 0 ";
        number(file_, size.width());
        file_ += ' ';
        number(file_, size.height());
        file_ += "] /Resources ";
        ref(resources_);
        file_ += " /Contents ";
        ref(stream);
        file_ += " >>\n";
        end();
        return object;
    }

    double x(double units) const { return units * kPointsPerUnit; }
    double y(double units) const { return height_ - units * kPointsPerUnit; }

    template <typename Out> static void color(Out& out, const QColor& c, const char* op) {
        numbers(out, {c.redF(), c.greenF(), c.blueF()}, op);
    }

    void background(std::string& out, const PreparedItem& item) {
        const ReportObject& o = *item.object;
        const QRectF& r = item.rect;
        if (o.kind == ObjectKind::Text && o.fill.isValid()) {
            color(out, o.fill, "rg");
            numbers(out, {x(r.left()), y(r.bottom()), x(r.width()), x(r.height())}, "re f");
        } else if (o.kind == ObjectKind::Picture && !o.picture.isNull()) {
            QRectF target = r;
            if (o.keepAspect) {
                target.setSize(QSizeF(o.picture.size()).scaled(r.size(), Qt::KeepAspectRatio));
                target.moveCenter(r.center());
            }
            out += "q\n";
            numbers(
                out,
                {x(target.width()), 0, 0, x(target.height()), x(target.left()), y(target.bottom())},
                "cm");
            out += picture(o).toStdString();
            out += " Do\nQ\n";
        }
    }

    QByteArray picture(const ReportObject& o) {
        auto it = pictures_.find(&o);
        if (it != pictures_.end())
            return it->second.first;
        QImage flat(o.picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, o.picture);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setQuality(90);
        writer.write(flat);
        const int object = reserve();
        begin(object);
        file_ += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(flat.width()) +
                 " /Height " + QByteArray::number(flat.height()) +
                 " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                 QByteArray::number(jpeg.size()) + " >>\nstream\n";
        file_ += jpeg;
        file_ += "\nendstream\n";
        end();
        const QByteArray name = "/Im" + QByteArray::number(pictures_.size() + 1);
        pictures_.emplace(&o, std::make_pair(name, object));
        return name;
    }

    /// The style of a text object. The cells of a row come in the order their styles were
    /// first met: the one after the last is tried before looking it up.
    TextStyle& style(const ReportObject& o) {
        if (lastStyle_) {
            const std::size_t next = lastStyle_->order + 1;
            if (next < order_.size() && order_[next].first == &o)
                return *(lastStyle_ = order_[next].second);
            if (order_[lastStyle_->order].first == &o)
                return *lastStyle_;
        }
        auto it = styles_.find(&o);
        if (it == styles_.end()) {
            it = styles_.try_emplace(&o, o.font, order_.size()).first;
            order_.emplace_back(&o, &it->second);
        }
        lastStyle_ = &it->second;
        return it->second;
    }

    /// The embedded face of a glyph face of `s`, registered on first use.
    int faceOf(TextStyle& s, int glyphFace) {
        if (glyphFace < static_cast<int>(s.faces.size()) && s.faces[glyphFace] >= 0)
            return s.faces[glyphFace];
        const QRawFont& raw = s.metrics.glyphs().faces()[static_cast<std::size_t>(glyphFace)];
        const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() +
                            QLatin1Char('|') + QString::number(raw.weight()) + QLatin1Char('|') +
                            QString::number(static_cast<int>(raw.style()));
        auto known = faceKeys_.find(key);
        if (known == faceKeys_.end()) {
            EmbeddedFace face;
            face.raw = raw;
            face.resource = "/F" + QByteArray::number(faces_.size() + 1);
            face.object = reserve();
            faces_.push_back(std::move(face));
            known = faceKeys_.emplace(key, static_cast<int>(faces_.size() - 1)).first;
        }
        if (glyphFace >= static_cast<int>(s.faces.size()))
            s.faces.resize(static_cast<std::size_t>(glyphFace) + 1, -1);
        s.faces[static_cast<std::size_t>(glyphFace)] = known->second;
        return known->second;
    }

    /// How `c` is written in text of style `s`; on first sight its glyph is counted in the
    /// embedded face's subset, with the character it stands for.
    const GlyphCode& code(TextStyle& s, char32_t c) {
        GlyphCode* slot = nullptr;
        if (c < s.latin.size()) {
            slot = &s.latin[c];
            if (slot->face >= 0)
                return *slot;
        } else {
            auto [it, fresh] = s.others.try_emplace(c);
            slot = &it->second;
            if (!fresh)
                return *slot;
        }
        const Glyph& g = s.metrics.glyphs().glyph(c);
        const int face = faceOf(s, g.face);
        slot->face = face;
        slot->advance = g.advance;
        glyphBytes(*slot, g.index);
        EmbeddedFace& embedded = faces_[static_cast<std::size_t>(face)];
        if (embedded.used.size() <= g.index)
            embedded.used.resize(g.index + 1, 0);
        if (!embedded.used[g.index]) {
            embedded.used[g.index] = 1;
            embedded.characters.emplace(g.index, c);
        }
        return *slot;
    }

    void text(std::string& out, const PreparedItem& item, std::vector<PageLine>& underlines) {
        const ReportObject& o = *item.object;
        TextStyle& s = style(o);
        const FontGlyphs& glyphs = s.metrics.glyphs();
        if (currentColor_ != o.color) {
            color(out, o.color, "rg");
            currentColor_ = o.color;
        }
        const double size = glyphs.pixelSize() * kPointsPerUnit;
        for (std::size_t i = 0; i < item.lines.size(); ++i) {
            const TextLine& line = item.lines[i];
            const PlacedLine at = PlaceLine(item, s.metrics, i);
            // Moved from the start of the previous line: short numbers, small pages.
            // The moves are written rounded; the next one starts from where this one
            // really went, so the roundings do not add up down the page.
            const long long dx = hundredthsOf(x(at.left) - lineX_);
            const long long dy = hundredthsOf(y(at.baseline) - lineY_);
            hundredths(out, dx);
            out += ' ';
            hundredths(out, dy);
            out += " Td\n";
            lineX_ += static_cast<double>(dx) / 100;
            lineY_ += static_cast<double>(dy) / 100;
            // Runs of one face, each "(glyphs) Tj"; a justified line widens its spaces
            // with TJ offsets (word spacing does not apply to two-byte codes).
            const double spaceShift = -at.wordSpace * kPointsPerUnit * 1000.0 / size;
            const bool array = at.wordSpace != 0;
            bool open = false;
            double width = 0;
            ForEachCodePoint(line.text, [&](char32_t c) {
                const GlyphCode& g = code(s, c);
                if (g.face != currentFace_ || size != currentSize_) {
                    if (open)
                        out += array ? ")] TJ\n" : ") Tj\n";
                    open = false;
                    const QByteArray& resource = faces_[static_cast<std::size_t>(g.face)].resource;
                    out.append(resource.constData(), static_cast<std::size_t>(resource.size()));
                    out += ' ';
                    number(out, size);
                    out += " Tf\n";
                    currentFace_ = g.face;
                    currentSize_ = size;
                }
                if (!open) {
                    out += array ? "[(" : "(";
                    open = true;
                }
                out.append(g.bytes.data(), g.length);
                width += g.advance;
                if (c == U' ' && array) {
                    out += ") ";
                    number(out, spaceShift);
                    out += " (";
                    width += at.wordSpace;
                }
            });
            if (open)
                out += array ? ")] TJ\n" : ") Tj\n";
            if (s.underline)
                underlines.push_back(
                    {QLineF(at.left, at.baseline + 1.5, at.left + width, at.baseline + 1.5),
                     o.color, std::max(0.5, s.metrics.underlineWidth()), Qt::SolidLine});
        }
    }

    void rules(std::string& out, const std::vector<PageLine>& lines) {
        QColor current;
        double width = -1;
        Qt::PenStyle dash = Qt::SolidLine;
        for (const PageLine& l : lines) {
            if (l.color != current) {
                color(out, l.color, "RG");
                current = l.color;
            }
            if (l.width != width) {
                numbers(out, {x(l.width)}, "w");
                width = l.width;
            }
            if (l.style != dash) {
                out += l.style == Qt::DashLine  ? "[3 2] 0 d\n"
                       : l.style == Qt::DotLine ? "[1 1] 0 d\n"
                                                : "[] 0 d\n";
                dash = l.style;
            }
            numbers(out, {x(l.line.x1()), y(l.line.y1())}, "m");
            numbers(out, {x(l.line.x2()), y(l.line.y2())}, "l S");
        }
    }

    /// One stream object with its dictionary entries and the bytes compressed.
    int stream(const QByteArray& entries, const QByteArray& bytes) {
        const QByteArray packed = streams_.compress(bytes);
        const int object = reserve();
        begin(object);
        file_ += "<< " + entries + " /Length " + QByteArray::number(packed.size()) +
                 " /Filter /FlateDecode >>\nstream\n";
        file_ += packed;
        file_ += "\nendstream\n";
        end();
        return object;
    }

    /// A face as a composite font: glyph numbers as two-byte codes, the widths of the
    /// glyphs used, their characters, and the subset font program.
    void writeFace(const EmbeddedFace& face, int index) {
        std::vector<quint32> glyphs;
        for (std::size_t g = 0; g < face.used.size(); ++g)
            if (face.used[g])
                glyphs.push_back(static_cast<quint32>(g));
        const QRawFont& raw = face.raw;
        const double scale = 1000.0 / raw.pixelSize();
        const QList<QPointF> advances =
            raw.advancesForGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()),
                                        QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);

        // A subset's name starts with six capitals of its own.
        QByteArray tag(6, 'A');
        for (int i = 0, n = index; i < 6; ++i, n /= 26)
            tag[5 - i] = static_cast<char>('A' + n % 26);
        const QByteArray name = tag + '+' + postScriptName(raw);

        const bool cff = HasCffOutlines(raw);
        const QByteArray program = SubsetFont(raw, glyphs);
        const int file = program.isEmpty()
                             ? 0
                             : stream(cff ? QByteArray("/Subtype /OpenType")
                                          : "/Length1 " + QByteArray::number(program.size()),
                                      program);

        QByteArray map =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        for (std::size_t from = 0; from < glyphs.size(); from += 100) {
            const std::size_t to = std::min(glyphs.size(), from + 100);
            map += QByteArray::number(static_cast<qulonglong>(to - from)) + " beginbfchar\n";
            for (std::size_t i = from; i < to; ++i)
                map +=
                    '<' + hex4(glyphs[i]) + "> <" + utf16Hex(face.characters.at(glyphs[i])) + ">\n";
            map += "endbfchar\n";
        }
        map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        const int toUnicode = stream({}, map);

        const QByteArray head = raw.fontTable("head");
        const auto bbox = [&](int offset) {
            if (head.size() < 54)
                return 0.0;
            const auto v = static_cast<qint16>(qFromBigEndian<quint16>(head.constData() + offset));
            return v * 1000.0 / std::max(1.0, raw.unitsPerEm());
        };
        const int descriptor = reserve();
        begin(descriptor);
        file_ += "<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox [";
        numbers(file_, {bbox(36), bbox(38), bbox(40), bbox(42)}, "]");
        file_ += " /ItalicAngle 0 /Ascent ";
        number(file_, raw.ascent() * scale);
        file_ += " /Descent ";
        number(file_, -raw.descent() * scale);
        file_ += " /CapHeight ";
        number(file_, raw.capHeight() * scale);
        file_ += " /StemV 80";
        if (file)
            file_ += (cff ? " /FontFile3 " : " /FontFile2 ") + QByteArray::number(file) + " 0 R";
        file_ += " >>\n";
        end();

        const int descendant = reserve();
        begin(descendant);
        file_ += "<< /Type /Font /Subtype /" + QByteArray(cff ? "CIDFontType0" : "CIDFontType2") +
                 " /BaseFont /" + name +
                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                 " /FontDescriptor " +
                 QByteArray::number(descriptor) + " 0 R /DW 1000 /W [";
        for (std::size_t i = 0; i < glyphs.size();) {
            std::size_t j = i;
            file_ += QByteArray::number(glyphs[i]) + " [";
            while (j < glyphs.size() && glyphs[j] == glyphs[i] + (j - i)) {
                number(file_, advances.value(static_cast<qsizetype>(j)).x() * scale);
                file_ += ' ';
                ++j;
            }
            file_ += "] ";
            i = j;
        }
        file_ += "]";
        if (!cff)
            file_ += " /CIDToGIDMap /Identity";
        file_ += " >>\n";
        end();

        begin(face.object);
        file_ += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                 " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(descendant) +
                 " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\n";
        end();
    }

    void writeResources() {
        for (std::size_t i = 0; i < faces_.size(); ++i)
            writeFace(faces_[i], static_cast<int>(i));
        begin(resources_);
        file_ += "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
        for (const EmbeddedFace& face : faces_) {
            file_ += ' ' + face.resource + ' ';
            ref(face.object);
        }
        file_ += " >> /XObject <<";
        for (const auto& [object, named] : pictures_) {
            file_ += ' ' + named.first + ' ';
            ref(named.second);
        }
        file_ += " >> >>\n";
        end();
    }

    QByteArray file_;
    ZlibCompressor streams_{6}; ///< the fonts and their maps: small, compressed harder
    std::size_t contentSize_ = 0;
    double lineX_ = 0, lineY_ = 0; ///< start of the last text line, points
    std::vector<qint64> offsets_;
    int resources_ = 0;
    double height_ = 0;
    std::vector<EmbeddedFace> faces_;
    std::unordered_map<QString, int> faceKeys_;
    std::unordered_map<const ReportObject*, TextStyle> styles_;
    std::vector<std::pair<const ReportObject*, TextStyle*>> order_;
    TextStyle* lastStyle_ = nullptr;
    std::string texts_; ///< the texts of the page being written
    std::unordered_map<const ReportObject*, std::pair<QByteArray, int>> pictures_;
    int currentFace_ = -1;
    double currentSize_ = 0;
    QColor currentColor_;
};

} // namespace

void WritePdf(const PreparedReport& report, const QString& path, WorkControl* work) {
    const QByteArray bytes = Writer().write(report, work);
    // Written beside the target and renamed into place: a failure or a cancel leaves
    // no half file over a good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::Exception(QStringLiteral("No se puede escribir el archivo PDF «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    files::makeExportFile(path);
}

} // namespace orva::platform::report

/*
 * Lays out each design page of a report into prepared pages. PrepareReport runs one PageMaker per
 * design page. It places the title bands, the page and column headers, then every master data band
 * over its source's rows with group headers and footers, then the summaries; finishPage puts the
 * page footers at the bottom. make prints a band at vertical position 0 with its texts filled and
 * broken into lines, and place moves it below the previous band or onto a fresh page. Page-number
 * macros are resolved in a second pass, once the page count is known.
 */
#include "platform/report/reportlayout.h"

#include "data/errors.h"
#include "platform/progress/backgroundwork.h"
#include "platform/report/reportexpr.h"
#include "platform/report/textmetrics.h"

#include <algorithm>
#include <unordered_map>

namespace orva::platform::report {
namespace {

// Bands of one kind, top to bottom as designed; the stable sort keeps list order for bands with
// equal tops.
std::vector<const Band*> bandsOf(const ReportPage& page, BandKind kind) {
    std::vector<const Band*> bands;
    for (const Band& band : page.bands)
        if (band.kind == kind)
            bands.push_back(&band);
    std::stable_sort(bands.begin(), bands.end(),
                     [](const Band* a, const Band* b) { return a->top < b->top; });
    return bands;
}

/// The value a group condition has on the current row, as text (null apart from empty).
QString conditionKey(const QString& condition, const ExprContext& context) {
    QString text = condition.trimmed();
    // A condition written as [expr] is evaluated without its brackets. When evaluation yields
    // nothing, the whole condition is expanded as a text template instead.
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    const std::optional<QVariant> value = Evaluate(text, context);
    if (!value)
        return ExpandText(condition, context, {});
    if (!value->isValid() || value->isNull())
        return QStringLiteral("\x1f<null>");
    return value->toString();
}

/// The source and field an object shows.
struct Binding {
    // A negative value means unbound. fillText prints nothing unless both the source and the field
    // are found.
    int source = -1;
    int field = -1;
};

// Lays out one design page. It appends to out_ and always writes into out_.back(), tracking the
// next free vertical position in y_.
class PageMaker {
public:
    PageMaker(const ReportPage& page, const std::vector<const ReportSource*>& sources,
              std::vector<PreparedPage>& out, WorkControl* work)
        : page_(page), out_(out), work_(work) {
        // Margins are converted from millimetres to report units. The body ends at bottom_ minus
        // the summed design height of the page footers.
        left_ = page.marginLeftMm * kUnitsPerMm;
        top_ = page.marginTopMm * kUnitsPerMm;
        width_ = page.printableWidth();
        bottom_ = (page.heightMm() - page.marginBottomMm) * kUnitsPerMm;
        footers_ = bandsOf(page, BandKind::PageFooter);
        for (const Band* footer : footers_)
            footerHeight_ += footer->height;
        context_.sources.reserve(sources.size());
        for (const ReportSource* source : sources)
            context_.sources.push_back({source, source && source->rowCount() > 0 ? 0 : -1});
    }

    void run() {
        // Titles go only on the first page, above its page header. Each master band then runs over
        // its whole source in turn, and the summaries follow the last one.
        startPage();
        for (const Band* title : bandsOf(page_, BandKind::ReportTitle))
            place(make(*title));
        placePageTop();
        const std::vector<const Band*> headers = bandsOf(page_, BandKind::GroupHeader);
        std::vector<const Band*> footers = bandsOf(page_, BandKind::GroupFooter);
        for (const Band* master : bandsOf(page_, BandKind::MasterData))
            runMaster(*master, headers, footers);
        for (const Band* summary : bandsOf(page_, BandKind::ReportSummary))
            place(make(*summary));
        finishPage();
    }

private:
    void runMaster(const Band& master, const std::vector<const Band*>& headers,
                   const std::vector<const Band*>& footers) {
        ExprContext::Current* current = nullptr;
        // The band's source is matched by name, case-insensitively; when several match, the last
        // one in the list is used.
        for (ExprContext::Current& c : context_.sources)
            if (c.source && c.source->name().compare(master.dataSet, Qt::CaseInsensitive) == 0)
                current = &c;
        if (!current)
            throw data::Exception(
                QStringLiteral("El reporte usa el origen de datos «%1», que no se le dio.")
                    .arg(master.dataSet));
        const int rows = current->source->rowCount();
        const std::size_t levels = headers.size();
        // The footer closing a group: the innermost footer goes with the innermost header.
        auto footerOf = [&](std::size_t level) -> const Band* {
            const std::size_t fromInside = levels - 1 - level;
            return fromInside < footers.size() ? footers[fromInside] : nullptr;
        };
        std::vector<QString> keys(levels);
        bool open = false;
        context_.line = 0;
        for (int row = 0; row < rows; ++row) {
            // Progress is reported every 256 rows, and only there can a cancel take effect.
            if (work_ && (row & 255) == 255) {
                work_->addDone(256);
                work_->checkCanceled();
            }
            current->row = row;
            ++context_.line;
            std::size_t changed = levels;
            // changed becomes the outermost level whose key differs, or 0 on the first row. Every
            // key is still recomputed so all stay current. For example, keys (A,X) followed by
            // (A,Y) give changed 1: only the inner group closes and reopens.
            for (std::size_t level = 0; level < levels; ++level) {
                const QString key = conditionKey(headers[level]->condition, context_);
                if (changed == levels && (!open || key != keys[level]))
                    changed = level;
                keys[level] = key;
            }
            if (open && changed < levels) {
                // Footers of the closed groups describe the previous row.
                current->row = row - 1;
                // Closed groups get their footers from the innermost group outward, down to the
                // changed level.
                for (std::size_t level = levels; level-- > changed;)
                    if (const Band* footer = footerOf(level))
                        place(make(*footer));
                current->row = row;
            }
            // Headers reopen from the changed level inward, or at every level on the first row.
            for (std::size_t level = open ? changed : 0; level < levels; ++level) {
                PreparedBand header = make(*headers[level]);
                // A group header is not left alone at the bottom of a page.
                place(std::move(header), master.height);
            }
            open = true;
            place(make(master));
        }
        // After the last row every open group closes, with its footers reading the last row. With
        // no rows, no header or footer is printed at all.
        if (open) {
            current->row = rows - 1;
            for (std::size_t level = levels; level-- > 0;)
                if (const Band* footer = footerOf(level))
                    place(make(*footer));
        }
    }

    // Keeps one TextMeasure per object. The returned reference stays valid as the map grows, since
    // unordered_map does not move its elements on insert.
    const TextMeasure& measure(const ReportObject& object) {
        auto it = measures_.find(&object);
        if (it == measures_.end())
            it = measures_.emplace(&object, TextMeasure(object.font)).first;
        return it->second;
    }

    /// One printing of a band at the page's left edge, top 0.
    PreparedBand make(const Band& band) {
        const std::vector<ObjectPlan>& plans = plan(band);
        PreparedBand out;
        out.kind = band.kind;
        out.items.reserve(band.objects.size());
        // The band height starts at its design height and grows only for a stretched band.
        double height = band.height;
        bool anyMaxHeight = false;
        for (std::size_t i = 0; i < band.objects.size(); ++i) {
            const ReportObject& object = band.objects[i];
            // Made in place: a list makes tens of thousands of items.
            PreparedItem& item = out.items.emplace_back();
            item.object = &object;
            item.rect = object.bounds;
            if (object.fullWidth) {
                item.rect.setLeft(0);
                item.rect.setWidth(width_);
            }
            // Only the left margin is applied here; the vertical position is set later by put or
            // finishPage.
            item.rect.translate(left_, 0);
            if (object.kind == ObjectKind::Text) {
                fillText(object, plans[i].binding, item);
                const TextMeasure& m = *plans[i].measure;
                item.lines = m.breakLines(item.text, item.rect.width(), object.wordWrap);
                // A stretching text grows to fit its lines but never shrinks below its design
                // height.
                if (object.stretch != StretchMode::None) {
                    const double needed = m.height(item.lines.size());
                    if (needed > item.rect.height())
                        item.rect.setHeight(needed);
                    anyMaxHeight = anyMaxHeight || object.stretch == StretchMode::MaxHeight;
                }
            }
            // Only a stretched band grows; the objects of another one may overflow it.
            if (band.stretch)
                height = std::max(height, item.rect.bottom());
        }
        // MaxHeight objects are then extended to the band's final height, so they all end at the
        // band's bottom.
        if (anyMaxHeight)
            for (PreparedItem& item : out.items)
                if (item.object->stretch == StretchMode::MaxHeight)
                    item.rect.setBottom(height);
        out.rect = QRectF(left_, 0, width_, height);
        return out;
    }

    void fillText(const ReportObject& object, const Binding& b, PreparedItem& item) {
        // A bound object stays empty when its source or field is missing or its source has no
        // rows. Without a display format, the source's own text for the cell is passed to
        // FormatValue.
        if (!object.dataField.isEmpty()) {
            if (b.source < 0)
                return;
            const ExprContext::Current& c = context_.sources[static_cast<std::size_t>(b.source)];
            if (b.field >= 0 && c.row >= 0) {
                item.value = c.source->value(c.row, b.field);
                item.text = FormatValue(
                    item.value, object.displayFormat,
                    object.displayFormat.isEmpty() ? c.source->text(c.row, b.field) : QString());
            }
            return;
        }
        // Unbound objects expand their template against the current rows of all sources.
        item.text = ExpandText(object.text, context_, object.displayFormat);
    }

    /// What making each object of a band needs, found once per band: a list has tens of
    /// thousands of cells and a handful of objects.
    struct ObjectPlan {
        Binding binding;                      ///< objects bound to a field
        const TextMeasure* measure = nullptr; ///< text objects
    };
    // Plans are kept per band address. The last band is remembered, so consecutive rows of the
    // same band skip the map lookup; the stored pointer stays valid because map values do not
    // move.
    const std::vector<ObjectPlan>& plan(const Band& band) {
        if (&band == lastBand_)
            return *lastPlan_;
        auto [it, fresh] = plans_.try_emplace(&band);
        if (fresh)
            for (const ReportObject& object : band.objects)
                it->second.push_back(
                    {object.dataField.isEmpty() ? Binding() : binding(object),
                     object.kind == ObjectKind::Text ? &measure(object) : nullptr});
        lastBand_ = &band;
        lastPlan_ = &it->second;
        return it->second;
    }

    Binding binding(const ReportObject& object) {
        Binding b;
        // Here the first source whose name matches the object's data set is used.
        for (std::size_t i = 0; i < context_.sources.size(); ++i) {
            const ReportSource* source = context_.sources[i].source;
            if (source && source->name().compare(object.dataSet, Qt::CaseInsensitive) == 0) {
                b.source = static_cast<int>(i);
                b.field = fieldIndex(*source, object.dataField);
                break;
            }
        }
        return b;
    }

    // Field indexes are cached per source and field name, so each name is looked up in a source
    // only once.
    int fieldIndex(const ReportSource& source, const QString& field) {
        const auto key = std::make_pair(&source, field);
        auto it = fields_.find(key);
        if (it == fields_.end())
            it = fields_.emplace(key, source.fieldIndex(field)).first;
        return it->second;
    }

    // Starts a new prepared page at the top margin; the reserve is only a capacity hint taken from
    // the previous page.
    void startPage() {
        PreparedPage page;
        page.widthMm = page_.widthMm();
        page.heightMm = page_.heightMm();
        page.landscape = page_.landscape;
        if (!out_.empty())
            page.bands.reserve(out_.back().bands.size()); // pages of a list are alike
        out_.push_back(std::move(page));
        y_ = top_;
        bodyStart_ = y_;
    }

    void placePageTop() {
        for (const Band* header : bandsOf(page_, BandKind::PageHeader))
            put(make(*header));
        for (const Band* header : bandsOf(page_, BandKind::ColumnHeader))
            put(make(*header));
        // bodyStart_ marks where the body begins below the headers, so place never breaks a page
        // that has nothing of the body on it yet.
        bodyStart_ = y_;
    }

    void finishPage() {
        // Footers stack down from the top of the footer area, each placed right after the previous
        // one's made height.
        double y = bottom_ - footerHeight_;
        for (const Band* footer : footers_) {
            PreparedBand band = make(*footer);
            move(band, y);
            y += band.rect.height();
            out_.back().bands.push_back(std::move(band));
        }
    }

    /// Places a band below the last one, on a new page when it does not fit (together
    /// with `keepWith` units of what follows it).
    void place(PreparedBand band, double keepWith = 0) {
        const double limit = bottom_ - footerHeight_;
        // A break happens only when some body content is already on the page, so a band taller
        // than the whole body is put anyway instead of opening empty pages forever. For example,
        // with limit 1000 and y_ 950, a 40-unit band with keepWith 20 reaches 1010 and starts a
        // new page.
        if (y_ > bodyStart_ && y_ + band.rect.height() + keepWith > limit) {
            finishPage();
            startPage();
            placePageTop();
        }
        put(std::move(band));
    }

    void put(PreparedBand band) {
        // A band with no height and no items takes no room and adds nothing to the page.
        if (band.rect.height() <= 0 && band.items.empty())
            return;
        move(band, y_);
        y_ += band.rect.height();
        out_.back().bands.push_back(std::move(band));
    }

    // Shifts the band and all its items together so its top lands at y.
    static void move(PreparedBand& band, double y) {
        const double dy = y - band.rect.top();
        band.rect.translate(0, dy);
        for (PreparedItem& item : band.items)
            item.rect.translate(0, dy);
    }

    struct PairHash {
        std::size_t operator()(const std::pair<const ReportSource*, QString>& k) const {
            // Combines the pointer's hash and the string's hash with XOR.
            return std::hash<const void*>()(k.first) ^ qHash(k.second);
        }
    };

    const ReportPage& page_;
    std::vector<PreparedPage>& out_;
    WorkControl* work_;
    ExprContext context_;
    std::vector<const Band*> footers_;
    std::unordered_map<const ReportObject*, TextMeasure> measures_;
    std::unordered_map<const Band*, std::vector<ObjectPlan>> plans_;
    const Band* lastBand_ = nullptr;
    const std::vector<ObjectPlan>* lastPlan_ = nullptr;
    std::unordered_map<std::pair<const ReportSource*, QString>, int, PairHash> fields_;
    double left_ = 0, top_ = 0, width_ = 0, bottom_ = 0, footerHeight_ = 0;
    double y_ = 0, bodyStart_ = 0;
};

} // namespace

PreparedReport PrepareReport(std::shared_ptr<const Report> report,
                             const std::vector<const ReportSource*>& sources, const QString& title,
                             WorkControl* work) {
    PreparedReport prepared;
    if (work) {
        // The progress total is the row count of all given sources; null sources count as zero.
        int rows = 0;
        for (const ReportSource* source : sources)
            rows += source ? source->rowCount() : 0;
        work->setTotal(rows);
        work->setDone(0);
    }
    // An empty title falls back to the report's name.
    prepared.title = title.isEmpty() ? report->name : title;
    for (const ReportPage& page : report->pages)
        PageMaker(page, sources, prepared.pages, work).run();
    // Page numbers, now that the pages are counted, in the texts whose template asks for
    // them (a value read from a field is printed as it is, brackets and all).
    std::unordered_map<const ReportObject*, TextMeasure> numbered;
    // Marks which band kinds, indexed by BandKind value up to PageFooter, hold numbered objects,
    // so bands of other kinds are skipped quickly.
    std::vector<bool> kinds(static_cast<std::size_t>(BandKind::PageFooter) + 1, false);
    for (const ReportPage& page : report->pages)
        for (const Band& band : page.bands)
            for (const ReportObject& object : band.objects)
                if (object.kind == ObjectKind::Text && object.dataField.isEmpty() &&
                    HasPageMacros(object.text)) {
                    numbered.try_emplace(&object, object.font);
                    kinds[static_cast<std::size_t>(band.kind)] = true;
                }
    const int total = static_cast<int>(prepared.pages.size());
    // The pass is skipped entirely when no object asks for page numbers.
    for (int p = 0; p < total && !numbered.empty(); ++p)
        for (PreparedBand& band : prepared.pages[static_cast<std::size_t>(p)].bands) {
            if (!kinds[static_cast<std::size_t>(band.kind)])
                continue;
            for (PreparedItem& item : band.items) {
                const auto m = numbered.find(item.object);
                if (m == numbered.end() || !HasPageMacros(item.text))
                    continue;
                // Pages are numbered from 1 out of the total, and the new text is broken into
                // lines again because its length changed.
                item.text = ResolvePageMacros(item.text, p + 1, total);
                item.lines =
                    m->second.breakLines(item.text, item.rect.width(), item.object->wordWrap);
            }
        }
    // The prepared report keeps the design alive, since its items point to that design's objects.
    prepared.report = std::move(report);
    return prepared;
}

} // namespace orva::platform::report

// Dataset: statement, parameters, loading, cursor and field access.
#include "data/dataset.h"

#include "data/dbconnection.h"
#include "data/errors.h"
#include "data/rowsort.h"
#include "data/sqlparams.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <cctype>
#include <mysql.h>

namespace orva::data {

// The connection may be null; loading and execSql then throw, and boundSql still formats values
// without one.
Dataset::Dataset(DbConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

Dataset::~Dataset() = default;

// Statement and parameters ------------------------------------------------------------------

void Dataset::setSql(const QString& sql) {
    // The loaded rows belong to the old text, so they are dropped before the text changes.
    if (isActive())
        close();
    sql_ = sql;
    paramNames_ = sqlParamNames(sql);
    // Values carry over by name to the new text.
    QHash<QString, std::optional<QString>> kept;
    for (const QString& name : std::as_const(paramNames_)) {
        const QString key = name.toLower();
        kept.insert(key, params_.value(key));
    }
    params_ = std::move(kept);
}

bool Dataset::hasParam(const QString& name) const {
    return params_.contains(name.toLower());
}

void Dataset::setParam(const QString& name, const QVariant& value) {
    const QString key = name.toLower();
    auto it = params_.find(key);
    // Only names found in the current text can be set, in any letter case.
    if (it == params_.end())
        throw Exception(QStringLiteral("La sentencia no tiene el parámetro %1.").arg(name));
    // An invalid or null value clears the parameter's value.
    if (!value.isValid() || value.isNull()) {
        *it = std::nullopt;
        return;
    }
    // Values are stored as text: dates in ISO form, date-times as "yyyy-MM-dd HH:mm:ss", booleans
    // as "1" or "0", anything else through toString.
    switch (value.typeId()) {
    case QMetaType::QDate:
        *it = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        *it = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case QMetaType::Bool:
        *it = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    default:
        *it = value.toString();
    }
}

QVariant Dataset::param(const QString& name) const {
    const std::optional<QString> v = params_.value(name.toLower());
    // The value comes back as the stored text, not in the type it was set with; a parameter with
    // no value gives an invalid QVariant.
    return v ? QVariant(*v) : QVariant();
}

QByteArray Dataset::boundSql() const {
    // Without a connection, a default DbConnection formats the literals.
    DbConnection unconnected;
    const DbConnection& c = connection_ ? *connection_ : unconnected;
    return bindSqlParams(sql_,
                         [&](const QString& name) {
                             return QString::fromUtf8(c.literal(params_.value(name.toLower())));
                         })
        .toUtf8();
}

// Opening -----------------------------------------------------------------------------------

void Dataset::requireActive() const {
    if (!isActive())
        throw Exception(QStringLiteral(
            "No se puede realizar esta operación con el conjunto de datos cerrado."));
}

// The whole result is read and checked before anything is replaced, so a failure here leaves the
// old rows, fields and cursor as they were.
void Dataset::loadRows(const QByteArray& sql) {
    if (!connection_)
        throw Exception(QStringLiteral("El conjunto de datos no tiene conexión asignada."));
    if (sql.trimmed().isEmpty())
        throw Exception(QStringLiteral("El conjunto de datos no tiene sentencia SQL."));
    ResultPtr result = connection_->queryStreamed(sql);
    // A statement that gives no result set (an UPDATE, say) is refused after its pending results
    // are cleared.
    if (!result) {
        connection_->finishResults();
        throw Exception(QStringLiteral("La sentencia no devuelve registros."));
    }
    const unsigned n = mysql_num_fields(result.get());
    const MYSQL_FIELD* meta = mysql_fetch_fields(result.get());
    std::vector<FieldInfo> fields;
    fields.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        fields.push_back(FieldInfo::fromMysql(meta[i]));
    std::vector<PackedRow> rows;
    while (MYSQL_ROW row = mysql_fetch_row(result.get()))
        rows.push_back(PackedRow::fromCells(n, row, mysql_fetch_lengths(result.get())));
    // A row fetch can stop on a server error as well as at the end; the error is raised instead of
    // keeping a partial result.
    if (mysql_errno(connection_->handle()) != 0)
        connection_->raiseLastError();
    result.reset();
    connection_->finishResults();

    // Each declared field must appear in the result, matched in any letter case, and its required
    // flag is copied to it.
    for (const FieldInfo& def : fieldDefs_) {
        auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) {
            return f.name.compare(def.name, Qt::CaseInsensitive) == 0;
        });
        if (it == fields.end())
            throw Exception(
                QStringLiteral("La consulta no tiene el campo %1 que se esperaba.").arg(def.name));
        it->required = def.required;
    }

    emit aboutToResetRows();
    fields_ = std::move(fields);
    fieldIndex_.clear();
    // Filled from last to first so that with repeated names the first column wins: for "id" and
    // "Id" the key "id" maps to 0.
    for (int i = static_cast<int>(fields_.size()) - 1; i >= 0; --i)
        fieldIndex_.insert(fields_[static_cast<std::size_t>(i)].name.toLower(), i);
    rows_ = std::move(rows);
    status_.assign(rows_.size(), Unchanged);
    originals_.clear();
    changeOrder_.clear();
    target_.reset();
    // A new generation makes older bookmarks look their row up by key instead of by store
    // position.
    ++generation_;
}

void Dataset::resetRows() {
    // Empties everything, releases the held locks and frees the buffers' memory; the cursor is
    // left with no row, at both bof and eof.
    lock_.release();
    deleteLocks_.clear();
    fields_.clear();
    fieldIndex_.clear();
    rows_.clear();
    rows_.shrink_to_fit();
    status_.clear();
    status_.shrink_to_fit();
    view_.clear();
    view_.shrink_to_fit();
    buffer_.clear();
    originals_.clear();
    changeOrder_.clear();
    target_.reset();
    cur_ = -1;
    bof_ = eof_ = true;
}

void Dataset::open() {
    if (isActive())
        return;
    // An open dataset does nothing, not even the hooks.
    if (hooks.beforeOpen)
        hooks.beforeOpen(*this);
    loadRows(boundSql());
    try {
        // If the visible rows cannot be built (a bad filter or order, say), the rows are dropped
        // again and the dataset stays inactive.
        rebuildOrEmpty();
    } catch (...) {
        resetRows();
        throw;
    }
    // The cursor lands on the first visible row, or on none when nothing is visible.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    setState(State::Browse);
    emit rowsReset();
    emit currentRowChanged(cur_);
    if (hooks.afterOpen)
        hooks.afterOpen(*this);
}

void Dataset::close() {
    if (!isActive())
        return;
    emit aboutToResetRows();
    resetRows();
    setState(State::Inactive);
    emit rowsReset();
    emit currentRowChanged(-1);
}

void Dataset::refresh() {
    requireActive();
    checkBrowseMode();
    // Refreshing is refused while changes wait to be applied, so that no unsent change is lost.
    if (updatesPending())
        throw Exception(QStringLiteral(
            "Hay cambios sin aplicar: aplíquelos o cancélelos antes de refrescar los datos."));
    if (hooks.beforeRefresh)
        hooks.beforeRefresh(*this);
    // The current row's key and position are kept so the cursor can find the row again after the
    // reload.
    const int oldRow = cur_;
    std::vector<CellText> key;
    if (cur_ >= 0)
        key = keyOf(rows_[static_cast<std::size_t>(storeRowAt(cur_))].unpack());
    loadRows(boundSql());
    rebuildOrEmpty();
    // The cursor goes back to the row with the same key; if it is gone, to the old position
    // clamped: from position 7 with 5 rows left, to 4.
    restorePosition(std::nullopt, key, oldRow);
    emit rowsReset();
    emit currentRowChanged(cur_);
}

namespace {

/// Whether a statement can stand inside "SELECT * FROM (…) AS t": a plain SELECT.
bool isPlainSelect(const QByteArray& sql) {
    const QByteArray head = sql.trimmed().left(7).toLower();
    // "SELECT *" and "select(" qualify; "selected" and statements opening with WITH do not.
    return head.startsWith("select") && (head.size() == 6 || !std::isalnum(head.at(6)));
}

} // namespace

// Reads again just the current row by wrapping the statement as a derived table narrowed by the
// update target's key; whenever that cannot be done it falls back to a full refresh.
void Dataset::refreshCurrentRow() {
    requireActive();
    checkBrowseMode();
    if (cur_ < 0)
        return;
    if (updatesPending())
        throw Exception(QStringLiteral(
            "Hay cambios sin aplicar: aplíquelos o cancélelos antes de refrescar los datos."));
    const UpdateTarget& t = target();
    QByteArray sql = boundSql().trimmed();
    // A trailing semicolon cannot stand inside the parentheses.
    while (sql.endsWith(';'))
        sql.chop(1);
    QSet<QString> names;
    for (const FieldInfo& f : fields_)
        names.insert(f.name.toLower());
    // A derived table needs distinct column names and a key to narrow it by.
    if (!t.isValid() || !isPlainSelect(sql) || names.size() != static_cast<int>(fields_.size()))
        return refresh();
    // The hook runs only here, once the narrowed path is taken; the fallback refresh runs it
    // itself.
    if (hooks.beforeRefresh)
        hooks.beforeRefresh(*this);
    const int storeRow = storeRowAt(cur_);
    const std::vector<CellText> values = rows_[static_cast<std::size_t>(storeRow)].unpack();
    QByteArray narrowed = "SELECT * FROM (" + sql + "\n) AS orva_fila WHERE ";
    for (std::size_t i = 0; i < t.keyColumns.size(); ++i) {
        const auto k = static_cast<std::size_t>(t.keyColumns[i]);
        if (i > 0)
            narrowed += " AND ";
        // The <=> operator matches a NULL key cell as well as equal values.
        narrowed += quoteIdentifier(fields_[k].name) + " <=> " +
                    connection_->literal(values[k] ? std::optional(QString::fromUtf8(*values[k]))
                                                   : std::nullopt);
    }
    ResultPtr result;
    try {
        result = connection_->query(narrowed);
    } catch (const DatabaseError& e) {
        // A lost connection is passed on; other refusals fall back to the full refresh.
        if (e.isConnectionFailure())
            throw;
        return refresh(); // the server would not take the statement as a derived table
    }
    if (!result || mysql_num_fields(result.get()) != fields_.size())
        return refresh();
    // Only the first returned row is used.
    MYSQL_ROW row = mysql_fetch_row(result.get());
    if (!row) {
        // The statement no longer gives the row (another filter, or it was deleted).
        const int pos = cur_;
        emit rowAboutToBeRemoved(pos);
        view_.erase(view_.begin() + pos);
        status_[static_cast<std::size_t>(storeRow)] = Gone;
        rows_[static_cast<std::size_t>(storeRow)] = PackedRow();
        emit rowRemoved(pos);
        // The cursor keeps its position, or moves to the new last row: with 3 rows and cursor 2
        // removed, it goes to 1.
        cur_ = std::min(pos, static_cast<int>(view_.size()) - 1);
        bof_ = eof_ = view_.empty();
        emit currentRowChanged(cur_);
        return;
    }
    rows_[static_cast<std::size_t>(storeRow)] = PackedRow::fromCells(
        static_cast<unsigned>(fields_.size()), row, mysql_fetch_lengths(result.get()));
    emit rowChanged(cur_);
}

quint64 Dataset::execSql() {
    if (!connection_)
        throw Exception(QStringLiteral("El conjunto de datos no tiene conexión asignada."));
    if (sql_.trimmed().isEmpty())
        throw Exception(QStringLiteral("El conjunto de datos no tiene sentencia SQL."));
    // Runs the bound statement without loading rows and returns what the connection reports for
    // it.
    return connection_->execute(boundSql());
}

void Dataset::setState(State s) {
    // Signals only a real change of state.
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

// Visible rows ------------------------------------------------------------------------------

void Dataset::rebuildView() {
    std::vector<int> view;
    view.reserve(rows_.size());
    // An empty expression filters nothing even while filtering is on.
    const bool filtering = filtered_ && !filterExpr_.isEmpty();
    if (filtering)
        filterExpr_.bind(fields_, filterCaseInsensitive_);
    // An unknown sort field throws here, before view_ is touched.
    const std::vector<SortKey> keys = parseOrderBy(orderBy_, fields_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const unsigned char s = status_[i];
        // Deleted, gone and unposted rows stay in the store but are never shown.
        if (s == Deleted || s == Gone || s == Unposted)
            continue;
        if (filtering && !filterExpr_.matches(rows_[i]))
            continue;
        view.push_back(static_cast<int>(i));
    }
    sortRows(view, rows_, fields_, keys);
    // view_ is replaced only after filtering and sorting succeeded.
    view_ = std::move(view);
}

void Dataset::rebuildOrEmpty() {
    try {
        rebuildView();
    } catch (...) {
        // The views were told the rows are changing: show none rather than stale ones.
        view_.clear();
        cur_ = -1;
        bof_ = eof_ = true;
        emit rowsReset();
        emit currentRowChanged(-1);
        throw;
    }
}

// keep is a store position: the cursor follows that row if it is still shown, else goes to
// fallback clamped.
void Dataset::showRows(std::optional<int> keep, int fallback) {
    emit aboutToResetRows();
    rebuildOrEmpty();
    restorePosition(keep, {}, fallback);
    emit rowsReset();
    emit currentRowChanged(cur_);
}

std::optional<int> Dataset::findStoreRowByKey(const std::vector<CellText>& key) const {
    // Without a key or a usable update target no row can be matched.
    if (key.empty() || !target_ || !target_->isValid())
        return std::nullopt;
    // A linear search over the visible rows; the result is a store position, not a view position.
    for (std::size_t pos = 0; pos < view_.size(); ++pos) {
        const PackedRow& row = rows_[static_cast<std::size_t>(view_[pos])];
        bool same = true;
        for (std::size_t k = 0; k < key.size() && same; ++k)
            same = row.value(static_cast<unsigned>(target_->keyColumns[k])) == key[k];
        if (same)
            return view_[pos];
    }
    return std::nullopt;
}

void Dataset::restorePosition(std::optional<int> storeRow, const std::vector<CellText>& key,
                              int fallback) {
    if (!storeRow && !key.empty()) {
        // Builds the cached target before the lookup, which reads target_ directly and would find
        // nothing while it is unset.
        target();
        storeRow = findStoreRowByKey(key);
    }
    int pos = -1;
    if (storeRow) {
        auto it = std::find(view_.begin(), view_.end(), *storeRow);
        if (it != view_.end())
            pos = static_cast<int>(it - view_.begin());
    }
    if (pos < 0)
        pos = view_.empty() ? -1 : std::clamp(fallback, 0, static_cast<int>(view_.size()) - 1);
    cur_ = pos;
    bof_ = eof_ = view_.empty();
}

// The key cells in the order of the target's key columns.
std::vector<CellText> Dataset::keyOf(const std::vector<CellText>& values) const {
    std::vector<CellText> key;
    const UpdateTarget& t = target();
    for (int k : t.keyColumns)
        key.push_back(values[static_cast<std::size_t>(k)]);
    return key;
}

const UpdateTarget& Dataset::target() const {
    // Found lazily from the fields and the update table and keys, then cached until setUpdateTable
    // changes them or a load resets it.
    if (!target_)
        target_ = UpdateTarget::find(fields_, updateTable_, updateKeys_);
    return *target_;
}

void Dataset::setUpdateTable(const QString& table, const QStringList& keyFields) {
    updateTable_ = table;
    updateKeys_ = keyFields;
    target_.reset();
}

void Dataset::setFilter(const QString& expression) {
    // The expression is parsed, and bound when filtering is active, before anything is stored, so
    // a bad expression throws with the old filter still in place.
    FilterExpression parsed(expression);
    if (isActive() && filtered_) {
        checkBrowseMode();
        parsed.bind(fields_, filterCaseInsensitive_);
    }
    filterText_ = expression;
    filterExpr_ = std::move(parsed);
    if (isActive() && filtered_) {
        // The cursor goes to the first visible row.
        showRows(std::nullopt, 0);
    }
}

void Dataset::setFiltered(bool filtered) {
    if (filtered_ == filtered)
        return;
    if (isActive()) {
        checkBrowseMode();
        // Bound before filtering is turned on, so a bad expression throws while the flag is still
        // off.
        if (filtered)
            filterExpr_.bind(fields_, filterCaseInsensitive_);
    }
    filtered_ = filtered;
    if (isActive()) {
        showRows(std::nullopt, 0);
    }
}

void Dataset::setFilterCaseInsensitive(bool caseInsensitive) {
    if (filterCaseInsensitive_ == caseInsensitive)
        return;
    filterCaseInsensitive_ = caseInsensitive;
    if (isActive() && filtered_) {
        checkBrowseMode();
        showRows(std::nullopt, 0);
    }
}

void Dataset::setOrderBy(const QString& orderBy) {
    if (isActive()) {
        parseOrderBy(orderBy, fields_); // refuses an unknown field before anything changes
        checkBrowseMode();
    }
    orderBy_ = orderBy;
    if (isActive()) {
        // The current row stays current, followed by its store position through the new order.
        showRows(cur_ >= 0 ? std::optional(storeRowAt(cur_)) : std::nullopt, 0);
    }
}

std::size_t Dataset::rowBytes() const {
    // An estimate: the capacity of the row, status and view buffers plus each row's own bytes.
    std::size_t bytes =
        rows_.capacity() * sizeof(PackedRow) + status_.capacity() + view_.capacity() * sizeof(int);
    for (const PackedRow& row : rows_)
        bytes += row.byteSize();
    return bytes;
}

// Cursor ------------------------------------------------------------------------------------

void Dataset::moveTo(int row) {
    // Emits only on a real move; callers set bof and eof themselves.
    if (row == cur_)
        return;
    cur_ = row;
    emit currentRowChanged(cur_);
}

void Dataset::setCurrentRow(int row) {
    requireActive();
    if (view_.empty())
        return;
    // Clamped into the view: row 10 with 4 visible rows becomes 3.
    row = std::clamp(row, 0, static_cast<int>(view_.size()) - 1);
    // Edit mode is checked only when the row really changes, so reselecting the current row while
    // editing is allowed.
    if (row != cur_)
        checkBrowseMode();
    moveTo(row);
    bof_ = eof_ = false;
}

void Dataset::first() {
    requireActive();
    checkBrowseMode();
    // With no visible rows the cursor is -1 and bof and eof are both set.
    moveTo(view_.empty() ? -1 : 0);
    bof_ = true;
    eof_ = view_.empty();
}

void Dataset::last() {
    requireActive();
    checkBrowseMode();
    moveTo(static_cast<int>(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void Dataset::next() {
    requireActive();
    checkBrowseMode();
    if (cur_ + 1 < static_cast<int>(view_.size())) {
        moveTo(cur_ + 1);
        bof_ = eof_ = false;
    } else {
        // Past the last row the cursor stays put and only eof is set.
        eof_ = true;
    }
}

void Dataset::prior() {
    requireActive();
    checkBrowseMode();
    if (cur_ > 0) {
        moveTo(cur_ - 1);
        bof_ = eof_ = false;
    } else {
        // Before the first row the cursor stays put and only bof is set.
        bof_ = true;
    }
}

void Dataset::moveBy(int distance) {
    requireActive();
    if (view_.empty() || distance == 0)
        return;
    checkBrowseMode();
    const int target = cur_ + distance;
    moveTo(std::clamp(target, 0, static_cast<int>(view_.size()) - 1));
    // bof and eof tell of overshooting: from row 2 with distance -5 the target is -3, so the
    // cursor lands on 0 with bof set.
    bof_ = target < 0;
    eof_ = target >= static_cast<int>(view_.size());
}

Bookmark Dataset::bookmark() const {
    Bookmark mark;
    // An empty bookmark when inactive or with no current row.
    if (!isActive() || cur_ < 0)
        return mark;
    mark.storeRow = storeRowAt(cur_);
    mark.generation = generation_;
    // No key is taken while a row is being inserted.
    if (state_ != State::Insert)
        mark.key = keyOf(rows_[static_cast<std::size_t>(mark.storeRow)].unpack());
    return mark;
}

bool Dataset::gotoBookmark(const Bookmark& mark) {
    requireActive();
    if (!mark.isValid())
        return false;
    checkBrowseMode();
    std::optional<int> storeRow;
    // Within the same load the store position is trusted; after a reload the row is searched by
    // its key.
    if (mark.generation == generation_)
        storeRow = mark.storeRow;
    else
        storeRow = findStoreRowByKey(mark.key);
    if (!storeRow)
        return false;
    auto it = std::find(view_.begin(), view_.end(), *storeRow);
    // A row hidden by the filter cannot be reached.
    if (it == view_.end())
        return false;
    moveTo(static_cast<int>(it - view_.begin()));
    bof_ = eof_ = false;
    return true;
}

namespace {

bool cellMatches(const FieldInfo& f, const PackedRow& row, unsigned col, const QVariant& value,
                 Dataset::LocateOptions options) {
    const bool valueNull = !value.isValid() || value.isNull();
    // A null cell matches only a null value, and a null value only a null cell.
    if (row.isNull(col) || valueNull)
        return row.isNull(col) && valueNull;
    const QByteArrayView cell = row.cell(col);
    if (f.isNumeric()) {
        bool ok1 = false, ok2 = false;
        const double a = cell.trimmed().toDouble(&ok1);
        const double b = value.toString().trimmed().toDouble(&ok2);
        // Numbers compare by value, so "10.0" matches 10; if either side is not numeric text, the
        // text comparison below decides.
        if (ok1 && ok2)
            return a == b;
    } else if (f.type == FieldType::Date || f.type == FieldType::DateTime) {
        const QVariant have = cellToVariant(f.type, cell, false);
        QDateTime a =
            have.typeId() == QMetaType::QDate ? have.toDate().startOfDay() : have.toDateTime();
        QDateTime b = value.typeId() == QMetaType::QDate       ? value.toDate().startOfDay()
                      : value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                                                               : QDateTime();
        if (!b.isValid()) {
            const QDate d = parseDateText(value.toString());
            if (d.isValid())
                b = d.startOfDay();
        }
        if (a.isValid() && b.isValid())
            return a == b;
    }
    const QString text = QString::fromUtf8(cell.data(), cell.size());
    const QString wanted = value.toString();
    const Qt::CaseSensitivity cs =
        options.testFlag(Dataset::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // PartialKey matches a prefix, CaseInsensitive ignores letter case, and both apply only to
    // this text comparison.
    return options.testFlag(Dataset::PartialKey) ? text.startsWith(wanted, cs)
                                                 : text.compare(wanted, cs) == 0;
}

} // namespace

bool Dataset::locate(const QString& fields, const QVariant& values, LocateOptions options) {
    requireActive();
    checkBrowseMode();
    // Fields are separated by ";" or ","; an unknown name throws through fieldByName.
    const QStringList names =
        fields.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    std::vector<unsigned> cols;
    for (const QString& name : names)
        cols.push_back(static_cast<unsigned>(fieldByName(name.trimmed()).index()));
    // A single value stands for a one-field search, so "Nombre;IdPais" needs a list of two values.
    const QVariantList list =
        values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
    if (list.size() != names.size())
        throw Exception(QStringLiteral("La búsqueda tiene %1 campos y %2 valores.")
                            .arg(names.size())
                            .arg(list.size()));
    // The first visible row in display order where every field matches becomes current; with none,
    // the cursor stays where it was.
    for (std::size_t pos = 0; pos < view_.size(); ++pos) {
        const PackedRow& row = rows_[static_cast<std::size_t>(view_[pos])];
        bool all = true;
        for (std::size_t k = 0; k < cols.size() && all; ++k)
            all = cellMatches(fields_[cols[k]], row, cols[k], list[static_cast<qsizetype>(k)],
                              options);
        if (all) {
            moveTo(static_cast<int>(pos));
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// Fields ------------------------------------------------------------------------------------

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const FieldInfo& f : fields_)
        names << f.name;
    return names;
}

int Dataset::fieldIndex(const QString& name) const {
    // Looked up in lower case; -1 when there is no such field.
    return fieldIndex_.value(name.toLower(), -1);
}

Field Dataset::fieldByName(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Exception(isActive() ? QStringLiteral("No se encontró el campo %1.").arg(name)
                                   : QStringLiteral("No se puede leer el campo %1: el conjunto "
                                                    "de datos está cerrado.")
                                         .arg(name));
    return Field(this, i);
}

bool Dataset::cellIsNull(int field) const {
    requireActive();
    // With no current row every field reads as null.
    return cur_ < 0 || cellAt(cur_, field).second;
}

QByteArrayView Dataset::cellBytes(int field) const {
    requireActive();
    return cur_ < 0 ? QByteArrayView() : cellAt(cur_, field).first;
}

void Dataset::setCell(int field, CellText value) {
    if (state_ != State::Edit && state_ != State::Insert)
        throw Exception(QStringLiteral(
            "No se puede modificar el campo: el conjunto de datos no está en edición."));
    // The typed value stays in the edit buffer until it is saved.
    buffer_[static_cast<std::size_t>(field)] = std::move(value);
    emit rowChanged(cur_);
}

std::pair<QByteArrayView, bool> Dataset::cellAt(int row, int field) const {
    const auto f = static_cast<std::size_t>(field);
    if (f >= fields_.size())
        throw Exception(
            QStringLiteral("El campo %1 no existe en el conjunto de datos.").arg(field));
    // While editing or inserting, the current row is read from the edit buffer, so views show what
    // is being typed.
    if (row == cur_ && (state_ == State::Edit || state_ == State::Insert)) {
        const CellText& v = buffer_[f];
        return {v ? QByteArrayView(*v) : QByteArrayView(), !v};
    }
    const PackedRow& r = rows_[static_cast<std::size_t>(storeRowAt(row))];
    const auto c = static_cast<unsigned>(field);
    return {r.cell(c), r.isNull(c)};
}

QVariant Dataset::valueAt(int row, int field) const {
    const auto [bytes, null] = cellAt(row, field);
    return cellToVariant(fields_[static_cast<std::size_t>(field)].type, bytes, null);
}

QString Dataset::displayTextAt(int row, int field) const {
    const auto [bytes, null] = cellAt(row, field);
    return cellToDisplayText(fields_[static_cast<std::size_t>(field)].type, bytes, null);
}

bool Dataset::isNullAt(int row, int field) const {
    return cellAt(row, field).second;
}

} // namespace orva::data

// Dataset: editing, inserting, deleting, and writing the changes to the server.
#include "data/dataset.h"

#include "data/dbconnection.h"
#include "data/errors.h"

#include <mysql.h>

namespace orva::data {

void Dataset::requireWritable() const {
    requireActive();
    if (readOnly_)
        throw Exception(
            QStringLiteral("No se puede modificar un conjunto de datos de sólo lectura."));
}

// An edit or new row in progress is posted, not dropped, before the cursor moves or another row
// starts. A refused post throws here and stops the caller before it changes anything.
void Dataset::checkBrowseMode() {
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

// Both checks run before any write, so callers can use connection_ after this. target() gives the
// table and key columns the changes go to; without a key there is no way to name the row on the
// server.
const UpdateTarget& Dataset::writableTarget() {
    const UpdateTarget& t = target();
    if (!t.isValid())
        throw Exception(QStringLiteral(
            "No se pueden guardar los cambios: la consulta no incluye la llave primaria de la "
            "tabla que se modifica."));
    if (!connection_)
        throw Exception(QStringLiteral("El conjunto de datos no tiene conexión asignada."));
    return t;
}

// An empty statement is skipped and counts as written; any other statement must affect at least
// one row.
void Dataset::writeNow(const QByteArray& statement) {
    // Updates and deletes go by the old key: no row found means another workstation
    // removed it (or changed its key), and saying nothing would report a lost change as
    // saved.
    if (!statement.isEmpty() && connection_->execute(statement) == 0)
        throw RowGoneError();
}

// Reads the packed row in the store, not buffer_, so during an edit it gives the values from
// before typing. It returns an empty RowValues when there is no current row.
RowValues Dataset::storedValues() const {
    requireActive();
    if (cur_ < 0 || view_.empty())
        return {};
    return rows_[static_cast<std::size_t>(storeRowAt(cur_))].unpack();
}

// Goes straight to the server: no row is added to rows_ or the view, and no hook or signal runs. A
// statement that affects no row throws RowGoneError.
void Dataset::insertValues(const RowValues& values) {
    requireActive();
    if (!connection_)
        throw Exception(QStringLiteral("El conjunto de datos no tiene conexión asignada."));
    writeNow(insertStatement(*connection_, writableTarget(), fields_, values));
}

// Does nothing unless editing under pessimistic locking with a key and a connection, and the lock
// is missing or lost. The name comes from the stored row, not buffer_, so it matches the name
// edit() took even if the key was typed over since.
void Dataset::retakeRowLock() {
    if (state_ != State::Edit || lockMode_ != LockMode::Pessimistic || !connection_ ||
        !target().isValid() || (lock_.held() && !lock_.lost()))
        return;
    // Lost with the session (or never retaken after a refusal): take it again before
    // anything is written.
    if (!lock_.acquire(*connection_,
                       lockNameOf(rows_[static_cast<std::size_t>(storeRowAt(cur_))].unpack())))
        throw RowLockedError();
}

// Posts into the cache, then applies. In Browse it returns without doing anything.
void Dataset::saveRow(const std::function<void()>& beforeCommit) {
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (!cached_)
        throw Exception(QStringLiteral("El conjunto de datos debe guardar con actualizaciones en "
                                       "caché."));
    if (updatesPending())
        throw Exception(QStringLiteral("Hay cambios sin aplicar: aplíquelos o cancélelos antes."));
    // A link the server closed (it restarted) is made again first, so that a row lock
    // lost with the old session is taken again before anything is written.
    if (connection_)
        connection_->ensureAlive();
    // Snapshot for undoing a refused save: the state, the typed values, the store row and a copy
    // of its stored values.
    const State was = state_;
    const std::vector<CellText> typed = buffer_;
    const int storeRow = storeRowAt(cur_);
    const auto i = static_cast<std::size_t>(storeRow);
    PackedRow before = rows_[i].clone();
    // afterPost is taken out so post() does not run the handler that would apply on its own.
    // applyUpdates below writes the change inside one transaction with beforeCommit. Both paths
    // put the handler back.
    const Hook afterPost = std::exchange(hooks.afterPost, Hook());
    // Makes post() keep the row lock, so a refused save resumes the edit with the lock still held.
    holdLockOnPost_ = true;
    try {
        post();
        holdLockOnPost_ = false;
        hooks.afterPost = afterPost;
        // Nothing is pending when an edit posted values identical to the stored ones.
        if (updatesPending()) {
            applyUpdates(beforeCommit);
        } else if (beforeCommit) {
            // Nothing changed, yet the save was asked for: what goes with it (the log
            // entry) is written all the same.
            Transaction transaction(*connection_);
            beforeCommit();
            transaction.commit();
        }
    } catch (...) {
        holdLockOnPost_ = false;
        hooks.afterPost = afterPost;
        // A throw from beforePost, the lock retake or a missing required value comes before
        // setState(Browse), so the state is unchanged and nothing needs undoing.
        if (state_ == was)
            throw; // refused before it was kept: still editing, nothing changed
        // Kept in the cache, refused by the server: the row goes back to what it was and
        // the edit goes on with every value as typed (and the row lock still held).
        rows_[i] = std::move(before);
        // Unposted is what startNewRow gave a new row, so post() will treat it as an insert again.
        status_[i] = was == State::Edit ? Unchanged : Unposted;
        originals_.erase(storeRow);
        std::erase(changeOrder_, storeRow);
        buffer_ = typed;
        // The cursor goes back to the row by its store index, while it is still visible.
        const auto at = std::find(view_.begin(), view_.end(), storeRow);
        if (at != view_.end())
            cur_ = static_cast<int>(at - view_.begin());
        bof_ = eof_ = false;
        setState(was);
        emit rowChanged(cur_);
        emit currentRowChanged(cur_);
        throw;
    }
    // The lock is released only on success; every failure path rethrows with the lock kept.
    lock_.release();
}

// The name is database.table followed by each key value, each preceded by the 0x1f byte. A NULL
// key uses a marker starting with 0x01, so it differs from the text "NULL". For keys 7 and A the
// name ends in 0x1f 7 0x1f A.
QString Dataset::lockNameOf(const std::vector<CellText>& values) {
    const UpdateTarget& t = target();
    QString name = t.database + u'.' + t.table;
    for (int k : t.keyColumns) {
        const CellText& v = values[static_cast<std::size_t>(k)];
        name += u'\x1f' + (v ? QString::fromUtf8(*v) : QStringLiteral("\x01NULL"));
    }
    return name;
}

// buffer_ already holds the stored row. With no target or connection the edit goes on unlocked. A
// refused lock throws RowLockedError before anything is read.
void Dataset::lockAndReread() {
    const UpdateTarget& t = target();
    if (!t.isValid() || !connection_)
        return; // nothing identifies the row on the server
    if (!lock_.acquire(*connection_, lockNameOf(buffer_)))
        throw RowLockedError();
    const int storeRow = storeRowAt(cur_);
    // Modified or Inserted rows in the cache hold our own values, which a re-read would overwrite.
    if (status_[static_cast<std::size_t>(storeRow)] != Unchanged)
        return; // the row holds changes of ours not yet applied: keep them
    try {
        // Edit what the server holds now, not what was read when the list opened.
        ResultPtr result =
            connection_->query(selectRowStatement(*connection_, t, fields_, buffer_));
        // Result columns follow t.columns; each is compared with the buffer cell at that field
        // index, and only differing cells are replaced.
        MYSQL_ROW row = result ? mysql_fetch_row(result.get()) : nullptr;
        if (!row)
            throw RowGoneError();
        const unsigned long* lengths = mysql_fetch_lengths(result.get());
        bool changed = false;
        for (std::size_t j = 0; j < t.columns.size(); ++j) {
            CellText v = row[j] ? CellText(QByteArray(row[j], static_cast<qsizetype>(lengths[j])))
                                : std::nullopt;
            CellText& mine = buffer_[static_cast<std::size_t>(t.columns[j])];
            if (v != mine) {
                mine = std::move(v);
                changed = true;
            }
        }
        if (changed) {
            // The stored row takes the server's values too, so the grid shows them even if the
            // edit is cancelled.
            rows_[static_cast<std::size_t>(storeRow)] = PackedRow::fromValues(buffer_);
            emit rowChanged(cur_);
        }
    } catch (...) {
        // A failed lock-and-read leaves no lock behind for an edit that never started.
        lock_.release();
        throw;
    }
}

void Dataset::edit() {
    requireWritable();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    // An empty dataset has no row to edit, so editing becomes an insert.
    if (view_.empty()) {
        insert();
        return;
    }
    buffer_ = rows_[static_cast<std::size_t>(storeRowAt(cur_))].unpack();
    if (lockMode_ == LockMode::Pessimistic) {
        try {
            lockAndReread();
        } catch (...) {
            // The state stays Browse and the buffer empty, as if edit() was never called.
            buffer_.clear();
            throw;
        }
    }
    setState(State::Edit);
}

// The store row always goes at the end of rows_, and only view_ places it. With 10 stored rows and
// 4 visible, a position of 2 gives store row 10 and a view of a, b, 10, c, d. The onNewRecord hook
// runs last, while the state is Insert, so defaults it sets land in buffer_.
void Dataset::startNewRow(int position) {
    const int storeRow = static_cast<int>(rows_.size());
    rows_.emplace_back();
    status_.push_back(Unposted);
    emit rowAboutToBeInserted(position);
    view_.insert(view_.begin() + position, storeRow);
    buffer_.assign(fields_.size(), std::nullopt);
    cur_ = position;
    bof_ = eof_ = false;
    state_ = State::Insert;
    emit rowInserted(position);
    emit currentRowChanged(position);
    emit stateChanged(State::Insert);
    if (hooks.onNewRecord)
        hooks.onNewRecord(*this);
}

void Dataset::append() {
    requireWritable();
    checkBrowseMode();
    startNewRow(static_cast<int>(view_.size()));
}

void Dataset::insert() {
    requireWritable();
    checkBrowseMode();
    // Goes before the current row; with no current row (cur_ is -1) it goes at position 0.
    startNewRow(std::max(cur_, 0));
}

void Dataset::post() {
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // The hook, the lock retake and the required-value check all run before anything changes, so a
    // throw leaves the edit as it was.
    if (hooks.beforePost)
        hooks.beforePost(*this);
    retakeRowLock();
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].required && !buffer_[i])
            throw MissingValueError(fields_[i].name);
    const auto storeRow = static_cast<std::size_t>(storeRowAt(cur_));
    unsigned char& status = status_[storeRow];
    if (state_ == State::Edit) {
        const std::vector<CellText> old = rows_[storeRow].unpack();
        // Identical values write nothing and mark nothing, yet the state still returns to Browse
        // and afterPost still runs.
        if (old != buffer_) {
            if (!cached_) {
                writeNow(updateStatement(*connection_, writableTarget(), fields_, old, buffer_));
            } else if (status == Unchanged) {
                originals_[static_cast<int>(storeRow)] = std::move(rows_[storeRow]);
                status = Modified;
                changeOrder_.push_back(static_cast<int>(storeRow));
            }
            rows_[storeRow] = PackedRow::fromValues(buffer_);
        }
    } else {
        if (!cached_) {
            const UpdateTarget& t = writableTarget();
            writeNow(insertStatement(*connection_, t, fields_, buffer_));
            // A key left NULL on an auto-increment field takes the server's new id; for example, a
            // NULL id becomes "42" so the row can be found again by key.
            for (int k : t.keyColumns) {
                CellText& key = buffer_[static_cast<std::size_t>(k)];
                if (!key && fields_[static_cast<std::size_t>(k)].isAutoIncrement())
                    key = QByteArray::number(connection_->insertId());
            }
            status = Unchanged;
        } else {
            status = Inserted;
            changeOrder_.push_back(static_cast<int>(storeRow));
        }
        rows_[storeRow] = PackedRow::fromValues(buffer_);
    }
    buffer_.clear();
    if (!holdLockOnPost_)
        lock_.release();
    setState(State::Browse);
    emit rowChanged(cur_);
    if (hooks.afterPost)
        hooks.afterPost(*this);
}

// In Edit the stored row was never touched. In Insert the row leaves the view, and its store slot
// stays as Gone so other store indices remain valid.
void Dataset::cancel() {
    if (state_ == State::Edit) {
        buffer_.clear();
        lock_.release();
        setState(State::Browse);
        emit rowChanged(cur_);
    } else if (state_ == State::Insert) {
        const int pos = cur_;
        const auto storeRow = static_cast<std::size_t>(storeRowAt(pos));
        emit rowAboutToBeRemoved(pos);
        view_.erase(view_.begin() + pos);
        status_[storeRow] = Gone;
        rows_[storeRow] = PackedRow();
        buffer_.clear();
        setState(State::Browse);
        emit rowRemoved(pos);
        // The cursor keeps its position, which now shows the next row, or the last row when the
        // removed one was last. Removing position 4 of 5 leaves cur_ at 3; an empty view gives -1.
        cur_ = std::min(pos, static_cast<int>(view_.size()) - 1);
        bof_ = eof_ = view_.empty();
        emit currentRowChanged(cur_);
    }
}

void Dataset::deleteRecord() {
    requireWritable();
    // A new row that was never posted is simply discarded.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // An edit in progress is dropped, not posted.
    cancel();
    if (view_.empty())
        throw Exception(QStringLiteral("No hay registros que eliminar."));
    if (hooks.beforeDelete)
        hooks.beforeDelete(*this);
    const int pos = cur_;
    const int storeRow = storeRowAt(pos);
    const auto i = static_cast<std::size_t>(storeRow);
    // A delete takes the same lock as an edit: a row another workstation is editing is
    // not taken from under it. The lock lasts until the delete is applied or cancelled.
    std::unique_ptr<RowLock> lock;
    // A row Inserted in the cache never reached the server, so it takes no lock.
    if (lockMode_ == LockMode::Pessimistic && status_[i] != Inserted && target().isValid() &&
        connection_) {
        lock = std::make_unique<RowLock>();
        if (!lock->acquire(*connection_, lockNameOf(rows_[i].unpack())))
            throw RowLockedError();
    }
    if (!cached_) {
        writeNow(deleteStatement(*connection_, writableTarget(), fields_, rows_[i].unpack()));
        status_[i] = Gone;
        rows_[i] = PackedRow();
    } else if (status_[i] == Inserted) {
        // Never reached the server: nothing to write.
        std::erase(changeOrder_, storeRow);
        status_[i] = Gone;
        rows_[i] = PackedRow();
    } else {
        // A Modified row is already in changeOrder_ and keeps its place; apply deletes it by its
        // original values.
        if (status_[i] == Unchanged)
            changeOrder_.push_back(storeRow);
        status_[i] = Deleted;
        // The lock moves to deleteLocks_ and lives until applyUpdates or cancelUpdates clears that
        // list.
        if (lock)
            deleteLocks_.push_back(std::move(lock));
    }
    emit rowAboutToBeRemoved(pos);
    view_.erase(view_.begin() + pos);
    emit rowRemoved(pos);
    cur_ = std::min(pos, static_cast<int>(view_.size()) - 1);
    bof_ = eof_ = view_.empty();
    emit currentRowChanged(cur_);
    if (hooks.afterDelete)
        hooks.afterDelete(*this);
}

void Dataset::setCachedUpdates(bool cached) {
    if (cached_ == cached)
        return;
    // Switching modes with changes pending is refused, so those changes are never left without a
    // way to apply them.
    if (updatesPending())
        throw Exception(QStringLiteral("Hay cambios sin aplicar: aplíquelos o cancélelos antes."));
    cached_ = cached;
}

void Dataset::applyUpdates(const std::function<void()>& beforeCommit) {
    requireActive();
    checkBrowseMode();
    if (!updatesPending())
        return;
    const UpdateTarget& t = writableTarget();
    std::vector<std::pair<int, quint64>> newKeys;
    // One transaction: either every change reaches the server or none does. It opens and
    // closes within this call, so no other window's statement can fall inside it.
    {
        Transaction transaction(*connection_);
        // Changes replay oldest first. `before` is the row as the server has it: the saved
        // original, or the row itself when it has none.
        for (int storeRow : changeOrder_) {
            const auto i = static_cast<std::size_t>(storeRow);
            auto original = originals_.find(storeRow);
            const PackedRow& before = original != originals_.end() ? original->second : rows_[i];
            switch (status_[i]) {
            // Ids the server gives new rows are only collected here; they are written back after
            // the commit.
            case Inserted: {
                const std::vector<CellText> values = rows_[i].unpack();
                connection_->execute(insertStatement(*connection_, t, fields_, values));
                for (int k : t.keyColumns)
                    if (!values[static_cast<std::size_t>(k)] &&
                        fields_[static_cast<std::size_t>(k)].isAutoIncrement())
                        newKeys.emplace_back(storeRow, connection_->insertId());
                break;
            }
            case Modified:
                writeNow(
                    updateStatement(*connection_, t, fields_, before.unpack(), rows_[i].unpack()));
                break;
            // A row modified and then deleted is found by its original key.
            case Deleted:
                writeNow(deleteStatement(*connection_, t, fields_, before.unpack()));
                break;
            default:
                break;
            }
        }
        // A throw from beforeCommit skips the commit and all the bookkeeping below, so every
        // change stays pending.
        if (beforeCommit)
            beforeCommit();
        transaction.commit();
    }
    deleteLocks_.clear();
    // Once committed, deleted rows become empty Gone slots and every other changed row becomes
    // Unchanged.
    for (int storeRow : changeOrder_) {
        const auto i = static_cast<std::size_t>(storeRow);
        if (status_[i] == Deleted) {
            status_[i] = Gone;
            rows_[i] = PackedRow();
        } else {
            status_[i] = Unchanged;
        }
    }
    originals_.clear();
    changeOrder_.clear();
    // A new row whose id was NULL gets it now, for example "57", and a visible row tells the grid
    // through rowChanged.
    for (auto [storeRow, id] : newKeys) {
        std::vector<CellText> values = rows_[static_cast<std::size_t>(storeRow)].unpack();
        for (int k : t.keyColumns)
            if (fields_[static_cast<std::size_t>(k)].isAutoIncrement())
                values[static_cast<std::size_t>(k)] = QByteArray::number(id);
        rows_[static_cast<std::size_t>(storeRow)] = PackedRow::fromValues(values);
        auto it = std::find(view_.begin(), view_.end(), storeRow);
        if (it != view_.end())
            emit rowChanged(static_cast<int>(it - view_.begin()));
    }
}

// cancel() first drops an edit or an unposted new row, so only cached changes remain.
void Dataset::cancelUpdates() {
    requireActive();
    cancel();
    if (!updatesPending())
        return;
    const std::optional<int> current = cur_ >= 0 ? std::optional(storeRowAt(cur_)) : std::nullopt;
    const int oldRow = cur_;
    // Inserted rows become Gone; Modified and Deleted rows get their originals back and turn
    // Unchanged, so deleted rows show again once the view is rebuilt.
    for (int storeRow : changeOrder_) {
        const auto i = static_cast<std::size_t>(storeRow);
        if (status_[i] == Inserted) {
            status_[i] = Gone;
            rows_[i] = PackedRow();
            continue;
        }
        auto original = originals_.find(storeRow);
        if (original != originals_.end())
            rows_[i] = std::move(original->second);
        status_[i] = Unchanged;
    }
    originals_.clear();
    changeOrder_.clear();
    deleteLocks_.clear();
    // Keeps the same stored row current when it is still visible, otherwise the old position.
    showRows(current, oldRow);
}

} // namespace orva::data

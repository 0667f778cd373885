#pragma once
// Windows learn of each other's saves through these notices instead of searching the
// open windows: a window that saved a row says so, and the windows whose lists show
// rows of that table read them again.
#include <QObject>
#include <QString>

namespace orva::data {

class ChangeNotices : public QObject {
    Q_OBJECT
signals:
    /// A row of `table` was added, changed or deleted on the server.
    void tableChanged(const QString& table);
};

/// The notices of the whole program.
ChangeNotices& changeNotices();

} // namespace orva::data

// The map widget against a small tile server on 127.0.0.1 that the test starts: some
// tiles fail or come back as something other than a PNG the first time they are asked.
#include "platform/map/mapwidget.h"
#include "platform/map/tilehttp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orva::platform::map;

namespace {

// Tiles whose column plus row leaves 1 when divided by 3 fail once with status 500; those
// leaving 2 are answered once with text; zoom 9 tiles start and never finish. /stats gives the
// requests per tile and the last User-Agent.
const char* kServer = R"(
const http = require('http');
const fs = require('fs');
const png = fs.readFileSync(process.argv[1]);
const asked = {};
let agent = '';
const server = http.createServer((req, res) => {
  if (req.url === '/stats') {
    res.writeHead(200, {'Content-Type': 'application/json'});
    res.end(JSON.stringify({asked, agent}));
    return;
  }
  const m = req.url.match(/^\/tile\/(\d+)\/(\d+)\/(\d+)\.png$/);
  if (!m) { res.writeHead(404); res.end(); return; }
  const key = m[1] + '/' + m[2] + '/' + m[3];
  asked[key] = (asked[key] || 0) + 1;
  agent = req.headers['user-agent'] || '';
  if (m[1] === '9') { res.writeHead(200, {'Content-Type': 'image/png'}); res.write('x'); return; }
  const kind = (Number(m[2]) + Number(m[3])) % 3;
  if (asked[key] === 1 && kind === 1) { res.writeHead(500); res.end('fallo'); return; }
  if (asked[key] === 1 && kind === 2) {
    res.writeHead(200, {'Content-Type': 'text/plain'}); res.end('esto no es un PNG'); return;
  }
  res.writeHead(200, {'Content-Type': 'image/png'});
  res.end(png);
});
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
)";

// Every pixel of the served PNG has this colour, so a screenshot pixel of this colour marks a
// downloaded tile.
const QColor kTileColour(40, 160, 90);

class TileServer {
public:
    // Runs the script with node, passing the PNG's path. The server listens on a free port and
    // prints it, and that first output line becomes the port. The port stays 0 if nothing arrives
    // within 15 seconds, which the fixture checks.
    explicit TileServer(const QString& pngPath) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("node", {"-e", kServer, pngPath});
        if (process_.waitForReadyRead(15000))
            port_ = process_.readLine().trimmed().toInt();
    }
    ~TileServer() {
        // Killing the process leaves nothing listening on the port, so later requests to it fail.
        process_.kill();
        process_.waitForFinished(5000);
    }
    int port() const { return port_; }

    // The server answers /stats before it records the User-Agent, so this request's own agent
    // never replaces the one sent by the tile queue.
    QJsonObject stats() const {
        TileHttpClient client;
        const TileDownload answer =
            client.get(QString("http://127.0.0.1:%1/stats").arg(port_).toUtf8(), "Prueba");
        return QJsonDocument::fromJson(answer.data).object();
    }

private:
    QProcess process_;
    int port_ = 0;
};

struct MapFixture : testing::Test {
    // Makes a solid-colour PNG, serves it, then builds the provider, storage, queue and widget in
    // that order, because the queue takes the provider and the widget takes both the storage and
    // the queue. Setup ends at zoom 2 centred on 0,0, which every test here assumes.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pngPath = dir.filePath("tile.png");
        QImage tile(kTileSize, kTileSize, QImage::Format_RGB32);
        tile.fill(kTileColour);
        ASSERT_TRUE(tile.save(pngPath, "PNG"));
        QFile file(pngPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll();
        server = std::make_unique<TileServer>(pngPath);
        ASSERT_GT(server->port(), 0) << "the tile server did not start";
        provider = {"Local", "Local",
                    QString("http://127.0.0.1:%1/tile/{z}/{x}/{y}.png").arg(server->port()),
                    "OrvaPrueba/1.0"};
        storage = std::make_unique<TileStorage>(dir.filePath("Map/Local"));
        queue = std::make_unique<TileQueue>(provider);
        map = std::make_unique<MapWidget>(*storage, *queue);
        map->resize(600, 400);
        map->setZoom(2);
        map->setCenter({0, 0});
    }
    // Objects are destroyed in reverse order, so the widget is gone before the queue and storage
    // it was given, and the server stops last.
    void TearDown() override {
        map.reset();
        queue.reset();
        storage.reset();
        server.reset();
    }

    // Delivers one mouse event synchronously to the widget. button is the button that changed, and
    // held is the set of buttons still down after the event.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent event(type, at, map->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(map.get(), &event);
    }

    QTemporaryDir dir;
    QString pngPath;
    QByteArray png;
    std::unique_ptr<TileServer> server;
    TileProvider provider;
    std::unique_ptr<TileStorage> storage;
    std::unique_ptr<TileQueue> queue;
    std::unique_ptr<MapWidget> map;
};

// At zoom 2 centred on 0,0 a 600x400 map shows columns 0..3 and rows 1..2.
std::vector<TileKey> visibleTiles() {
    // Zoom 2 gives a 1024-pixel world with 0,0 at 512,512. A 600x400 view therefore spans x 212 to
    // 812 and y 312 to 712, which divided by 256 gives columns 0 to 3 and rows 1 to 2.
    std::vector<TileKey> keys;
    for (int row = 1; row <= 2; ++row)
        for (int column = 0; column <= 3; ++column)
            keys.push_back({2, column, row});
    return keys;
}

TEST_F(MapFixture, TilesArriveOnTheWindowThreadAndFailedOnesAreAskedAgain) {
    QThread* windowThread = QThread::currentThread();
    // Both handlers count any call made on a thread other than the test's own, which is the window
    // thread.
    int offThread = 0;
    std::vector<TileKey> stored;
    QObject::connect(queue.get(), &TileQueue::tileDownloaded, map.get(),
                     [&](TileKey, const QByteArray&, const QString&) {
                         offThread += QThread::currentThread() != windowThread;
                     });
    QObject::connect(map.get(), &MapWidget::tileStored, map.get(), [&](TileKey key) {
        offThread += QThread::currentThread() != windowThread;
        stored.push_back(key);
    });

    map->show();
    const std::vector<TileKey> wanted = visibleTiles();
    auto allStored = [&] {
        return std::ranges::all_of(wanted, [&](TileKey k) { return storage->inMemory(k); });
    };
    QElapsedTimer clock;
    clock.start();
    // Something repaints the map now and then (a drag, a mark), so dropped tiles are needed
    // again.
    while (!allStored() && clock.elapsed() < 30000) {
        QTest::qWait(100);
        map->update();
    }
    ASSERT_TRUE(allStored());
    EXPECT_EQ(map->tileError(), QString()) << "a tile arrived after the failures";
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(stored.size(), wanted.size()) << "a tile was stored twice or a bad one was kept";

    const QJsonObject stats = server->stats();
    EXPECT_EQ(stats["agent"].toString(), "OrvaPrueba/1.0");
    for (TileKey key : wanted) {
        const QString name = QString("%1/%2/%3").arg(key.zoom).arg(key.column).arg(key.row);
        SCOPED_TRACE(name.toStdString());
        const int times = stats["asked"].toObject()[name].toInt();
        // Good tiles are asked once; failed and non-PNG ones once more.
        EXPECT_EQ(times, (key.column + key.row) % 3 == 0 ? 1 : 2);
        QFile file(storage->filePath(key));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), png);
    }

    // The tiles are drawn, and the marks over them.
    map->addMark({0, 0}, "C-0001", 1);
    map->addMark({0, 90}, "Calle Héroes 12, Chetumal", 4);
    map->repaint();
    const QImage shot = map->grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 380), kTileColour);
    EXPECT_EQ(shot.pixelColor(40, 100), kTileColour);
    EXPECT_NE(shot.pixelColor(300, 200), kTileColour);
    EXPECT_NE(shot.pixelColor(556, 200), kTileColour);
    EXPECT_NE(shot.pixelColor(300, 200), shot.pixelColor(556, 200)) << "layers look alike";
}

// Without a tile server the map was a grey box with no word of why.
TEST_F(MapFixture, AMapWithoutItsServerSaysWhy) {
    // With the server gone, every visible tile's download fails.
    server.reset();
    map->show();
    QElapsedTimer clock;
    clock.start();
    while (map->tileError().isEmpty() && clock.elapsed() < 20000)
        QTest::qWait(50);
    EXPECT_TRUE(map->tileError().startsWith(QStringLiteral("No se pudo descargar")))
        << map->tileError().toStdString();
}

TEST_F(MapFixture, TilesInTheFileCacheNeedNoServer) {
    // The tiles are written before the second storage opens the same folder, so that storage reads
    // them from disk.
    for (TileKey key : visibleTiles())
        storage->store(key, png);
    TileStorage fromFiles(dir.filePath("Map/Local"));
    MapWidget other(fromFiles, *queue);
    other.resize(600, 400);
    other.setZoom(2);
    other.setCenter({0, 0});
    // grab paints the widget without showing it. An empty request count shows the drawn tile came
    // from the files, not the server.
    const QImage shot = other.grab().toImage();
    EXPECT_EQ(shot.pixelColor(300, 200), kTileColour);
    EXPECT_TRUE(server->stats()["asked"].toObject().isEmpty());
}

struct ClickCase {
    QPoint at;
    double latitude, longitude;
};

TEST_F(MapFixture, DoubleClickTellsThePositionUnderThePointer) {
    // 1024 world pixels at zoom 2: 256 pixels are 90 degrees of longitude.
    const ClickCase cases[] = {
        {{300, 200}, 0, 0},
        {{556, 200}, 0, 90},
        {{44, 200}, 0, -90},
        {{300, 72}, 40.979898069620134, 0},
        {{300, 456}, -66.51326044311186, 0},
    };
    for (const ClickCase& c : cases) {
        // 1000 is no valid coordinate, so a double click that emits nothing fails both checks.
        double latitude = 1000, longitude = 1000;
        auto link =
            QObject::connect(map.get(), &MapWidget::doubleClicked, [&](double la, double lo) {
                latitude = la;
                longitude = lo;
            });
        QTest::mouseDClick(map.get(), Qt::LeftButton, {}, c.at);
        // Each lambda refers to this iteration's variables, so it is disconnected before they go
        // out of scope.
        QObject::disconnect(link);
        EXPECT_NEAR(latitude, c.latitude, 1e-6);
        EXPECT_NEAR(longitude, c.longitude, 1e-6);
    }
}

TEST_F(MapFixture, BothButtonsDragAndShiftDrawsABoxToZoomInto) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        map->setCenter({0, 0});
        send(QEvent::MouseButtonPress, {300, 200}, button, button);
        send(QEvent::MouseMove, {350, 200}, Qt::NoButton, button);
        send(QEvent::MouseMove, {400, 200}, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, {400, 200}, button, Qt::NoButton);
        // A 100-pixel drag to the right moves the centre 100 world pixels west, and 1024 world
        // pixels make 360 degrees.
        EXPECT_NEAR(map->center().longitude, -100 * 360.0 / 1024, 1e-9);
        EXPECT_NEAR(map->center().latitude, 0, 1e-9);
    }

    map->setCenter({0, 0});
    int reported = 0;
    QObject::connect(map.get(), &MapWidget::zoomChanged, [&](int zoom) { reported = zoom; });
    // With Shift held, the press starts a box instead of a drag; the box runs from 356,200 to
    // 456,260.
    send(QEvent::MouseButtonPress, {356, 200}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {406, 230}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, {456, 260}, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    // A 100x60 box in a 600x400 map: four times larger fits, eight does not.
    EXPECT_EQ(map->zoom(), 4);
    EXPECT_EQ(reported, 4);
    // The box middle, 406,230 on screen, is 106 pixels right of and 30 pixels below the view
    // centre at world 512,512.
    const GeoPoint boxMiddle = pixelToGeo(QPointF(512 + 106, 512 + 30), 2);
    EXPECT_NEAR(map->center().longitude, boxMiddle.longitude, 1e-9);
    EXPECT_NEAR(map->center().latitude, boxMiddle.latitude, 1e-9);
}

TEST_F(MapFixture, ZoomStaysInItsRangeAndTheVisibleAreaFollows) {
    map->setZoom(25);
    // Out-of-range zooms are clamped to the nearer of 1 and 20.
    EXPECT_EQ(map->zoom(), 20);
    map->setZoom(0);
    EXPECT_EQ(map->zoom(), 1);
    map->setZoom(2);
    const VisibleArea area = map->visibleArea();
    // The 600-pixel-wide view spans world x 212 to 812, and x maps to longitude linearly over 1024
    // pixels. Centred on the equator, the north and south edges are mirror latitudes.
    EXPECT_NEAR(area.northWest.longitude, 212 / 1024.0 * 360 - 180, 1e-9);
    EXPECT_NEAR(area.southEast.longitude, 812 / 1024.0 * 360 - 180, 1e-9);
    EXPECT_NEAR(area.northWest.latitude, -area.southEast.latitude, 1e-9);
}

TEST_F(MapFixture, AStalledDownloadNeitherBlocksTheWindowNorItsClosing) {
    // The widget is destroyed first, so the only download is the one requested here.
    map.reset();
    // The server starts zoom 9 answers and never ends them, so this request stays pending.
    queue->request({9, 1, 1});
    QElapsedTimer clock;
    clock.start();
    // Waits until the server has counted the request, so the download is under way rather than
    // still queued.
    while (server->stats()["asked"].toObject()["9/1/1"].toInt() == 0 && clock.elapsed() < 10000)
        QTest::qWait(50);
    ASSERT_TRUE(queue->isPending({9, 1, 1}));
    // The window's thread goes on with its work while the download hangs.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // A 1 ms timer reaches 20 ticks only if the event loop keeps running while the download hangs.
    ticker.start(1);
    clock.restart();
    while (ticks < 20 && clock.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_GE(ticks, 20);
    EXPECT_TRUE(queue->isPending({9, 1, 1}));
    clock.restart();
    // Destroying the queue must give up the hung download quickly.
    queue.reset();
    // The server would hold it for the whole low-speed limit (ten seconds).
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(MapFixture, MarksLiveInNumberedLayers) {
    map->addMark({20.2, -87.4}, "C-001", 1);
    map->addMark({20.3, -87.5}, "C-002", 1);
    map->addMark({20.4, -87.6}, "Calle 1", 4);
    // deleteLayer removes every mark in layer 4 and keeps the others in their order.
    map->deleteLayer(4);
    ASSERT_EQ(map->marks().size(), 2u);
    EXPECT_EQ(map->marks()[1].caption, "C-002");
    // deleteMark takes a position in marks(): 0 removes C-001, and 7, past the end, leaves the
    // list as it is.
    map->deleteMark(0);
    map->deleteMark(7);
    ASSERT_EQ(map->marks().size(), 1u);
    EXPECT_EQ(map->marks()[0].layer, 1);
    EXPECT_EQ(map->marks()[0].caption, "C-002");
}

} // namespace

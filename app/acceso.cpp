/*
 * Runs the program's login in two stages on one dialog. Stage one takes a server entry read from a
 * copy of the connection file and connects the connection module's Uconnection with that entry's
 * account. It then fills the hidden DBs list with the schemas the typed user may open, and showing
 * DBs is what moves the dialog to stage two. Stage two points both module connections at the
 * chosen schema, checks the user as administrator or ordinary user and, on success, replaces the
 * shared session through establecer. The dialog ends only through cerrar, which records whether to
 * quit, slides the window away and finishes with Accepted or Rejected.
 */
#include "app/acceso.h"

#include "app/altaservidor.h"
#include "app/archivoconexion.h"
#include "app/rutas.h"
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/session.h"
#include "platform/dialogs/dialogs.h"
#include "shell/principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace orva::app {
namespace {

const QString kTitulo = QStringLiteral("Orva");
// Used for the server list's highlight, the background of a focused editor and the lower end of
// the painted band.
const QColor kColorFoco(0x00, 0xBD, 0xCD);

// %1 receives the error's kind from data::errorKind.
const QString kNoConecta = QStringLiteral(
    "No se Puede Conectar al Servidor.\r\nError %1: Verificar que los datos de conexión sean "
    "correctos.");
const QString kSinComunicacion = QStringLiteral(
    "No se Logra tener Comunicacion con este Servidor.\r\nNotifiquelo al Administrador del "
    "Sistema, para verificar los parametros de Conexion.");
const QString kNoExiste = QStringLiteral("Ese Usuario No EXISTE");
const QString kPasswordIncorrecto = QStringLiteral("PASSWORD INCORRECTO ");

/// Schemas of the server that are never offered.
const QStringList kExcluidas = {QStringLiteral("mysql"),      QStringLiteral("information_schema"),
                                QStringLiteral("test"),       QStringLiteral("chat"),
                                QStringLiteral("chat_php"),   QStringLiteral("lm_drovek"),
                                QStringLiteral("joomla"),     QStringLiteral("phpmyadmin"),
                                QStringLiteral("adminzelta"), QStringLiteral("performance_schema")};

// These helpers show every message of the login under kTitulo.
void error(const QString& texto) {
    platform::dialogs().error(texto, kTitulo);
}
void aviso(const QString& texto) {
    platform::dialogs().warning(texto, kTitulo);
}
void informacion(const QString& texto) {
    platform::dialogs().information(texto, kTitulo);
}

/// Changes the session through a copy (it is replaced whole).
void cambiarSesion(const std::function<void(data::SesionActual&)>& cambio) {
    // A field the change leaves untouched keeps its current value, because the copy starts from
    // the whole present session.
    data::SesionActual s = data::sesion();
    cambio(s);
    data::establecerSesion(s);
}

/// The schemas of the server the link is on.
QStringList esquemas(data::DbConnection& enlace) {
    // Lists the schemas the connected account can see; the first column of each row holds one
    // name.
    data::Dataset ds(&enlace);
    ds.setSql(QStringLiteral("show databases"));
    ds.open();
    QStringList nombres;
    for (int fila = 0; fila < ds.recordCount(); ++fila)
        nombres << ds.valueAt(fila, 0).toString();
    return nombres;
}

bool excluida(const QString& esquema) {
    // Case-insensitive: "MySQL" or "PHPMYADMIN" is left out just like its lowercase form.
    return kExcluidas.contains(esquema, Qt::CaseInsensitive);
}

} // namespace

Tfrmacceso::Tfrmacceso(shell::TfrmPrincipal* principal, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      principal_(principal) {
    setObjectName(QStringLiteral("frmacceso"));
    setWindowTitle(QStringLiteral("Login a Orva"));
    setFixedSize(794, 531);
    setModal(true);
    crearControles();
    DBs->clear();
    // principal_ may be null; every use checks it first.
    if (principal_)
        principal_->setCerrarSinConfirmar(false);
}

Tfrmacceso::~Tfrmacceso() = default;

void Tfrmacceso::crearControles() {
    auto* fondo = new QVBoxLayout(this);
    // The left margin of 420 keeps the controls to the right of the 380-pixel band drawn in
    // paintEvent.
    fondo->setContentsMargins(420, 60, 40, 30);

    auto* titulo = new QLabel(QStringLiteral("Bienvenido"), this);
    QFont grande = titulo->font();
    grande.setPointSize(18);
    grande.setBold(true);
    titulo->setFont(grande);
    fondo->addWidget(titulo);
    fondo->addSpacing(12);

    auto* formulario = new QFormLayout;
    cmbServer = new QComboBox(this);
    cmbServer->setObjectName(QStringLiteral("cmbServer"));
    QPalette lista = cmbServer->view()->palette();
    lista.setColor(QPalette::Highlight, kColorFoco);
    cmbServer->view()->setPalette(lista);
    QFont ocho = cmbServer->view()->font();
    ocho.setPointSize(8);
    cmbServer->view()->setFont(ocho);
    formulario->addRow(QStringLiteral("Nombre del Servidor"), cmbServer);

    tsIdUsuario = new QLineEdit(this);
    tsIdUsuario->setObjectName(QStringLiteral("tsIdUsuario"));
    tsIdUsuario->setToolTip(QStringLiteral("Ingrese usuario"));
    tsIdUsuario->setPlaceholderText(QStringLiteral("Usuario"));
    formulario->addRow(QStringLiteral("Usuario"), tsIdUsuario);

    tsPassword = new QLineEdit(this);
    tsPassword->setObjectName(QStringLiteral("tsPassword"));
    tsPassword->setToolTip(QStringLiteral("Ingrese contraseña"));
    tsPassword->setPlaceholderText(QStringLiteral("Contraseña"));
    tsPassword->setEchoMode(QLineEdit::Password);
    formulario->addRow(QStringLiteral("Contraseña"), tsPassword);
    fondo->addLayout(formulario);

    // Never shown: it only supplies the port used when an entry's port is missing or not a
    // positive number.
    tsPuerto = new QLineEdit(QStringLiteral("3306"), this);
    tsPuerto->setObjectName(QStringLiteral("tsPuerto"));
    tsPuerto->hide();

    // Its visibility is the stage: hidden means stage one, shown means stage two (see enEtapa2).
    DBs = new QListWidget(this);
    DBs->setObjectName(QStringLiteral("DBs"));
    // Schemas appear in alphabetical order, whatever order the queries return them in.
    DBs->setSortingEnabled(true);
    DBs->setSelectionMode(QAbstractItemView::SingleSelection);
    DBs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBs->hide();
    fondo->addWidget(DBs, 1);
    fondo->addStretch(0);

    auto* botones = new QHBoxLayout;
    btnConexion = new QToolButton(this);
    btnConexion->setObjectName(QStringLiteral("btnConexion"));
    btnConexion->setToolTip(QStringLiteral("Configuración de Servidor"));
    btnConexion->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    btnConexion->setIconSize(QSize(24, 24));
    botones->addWidget(btnConexion);
    botones->addStretch(1);
    btnAdelante = new QPushButton(QStringLiteral("Ingresar"), this);
    btnAdelante->setObjectName(QStringLiteral("btnAdelante"));
    btnAbortar = new QPushButton(QStringLiteral("Salir"), this);
    btnAbortar->setObjectName(QStringLiteral("btnAbortar"));
    btnAbortar->setToolTip(QStringLiteral("Cancelar Inicio"));
    // No button is default, so Enter never presses one by itself; the event filter decides what
    // Enter does.
    for (QPushButton* b : {btnAdelante, btnAbortar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        botones->addWidget(b);
    }
    fondo->addLayout(botones);

    auto* ayuda = new QLabel(QStringLiteral("¿Problemas para ingresar?"), this);
    auto* soporte = new QLabel(QStringLiteral("Contacta a Soporte Técnico"), this);
    fondo->addWidget(ayuda);
    fondo->addWidget(soporte);

    setTabOrder(cmbServer, tsIdUsuario);
    setTabOrder(tsIdUsuario, tsPassword);
    setTabOrder(tsPassword, DBs);
    setTabOrder(DBs, btnAdelante);
    setTabOrder(btnAdelante, btnAbortar);
    setTabOrder(btnAbortar, btnConexion);

    // The filter gives each of these widgets its Enter behaviour and gives the two line edits
    // their focus colour; btnConexion is not filtered.
    for (QWidget* w : {static_cast<QWidget*>(cmbServer), static_cast<QWidget*>(tsIdUsuario),
                       static_cast<QWidget*>(tsPassword), static_cast<QWidget*>(DBs),
                       static_cast<QWidget*>(btnAdelante), static_cast<QWidget*>(btnAbortar)})
        w->installEventFilter(this);
    for (QLineEdit* e : {tsIdUsuario, tsPassword}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
    }

    connect(btnAdelante, &QPushButton::clicked, this, &Tfrmacceso::btnAdelanteClick);
    connect(btnAbortar, &QPushButton::clicked, this, &Tfrmacceso::btnAbortarClick);
    connect(btnConexion, &QToolButton::clicked, this, &Tfrmacceso::btnConexionClick);
    // Editing the user name drops the listed schemas, since with db_gral they depend on what is
    // assigned to that user.
    connect(tsIdUsuario, &QLineEdit::textEdited, this, &Tfrmacceso::ocultarBasesDatos);
    // Another server invalidates both the listed schemas and the server kept in the session.
    connect(cmbServer, &QComboBox::currentIndexChanged, this, [this] {
        ocultarBasesDatos();
        cambiarSesion([](data::SesionActual& s) { s.sServidor.clear(); });
    });
    connect(DBs, &QListWidget::itemSelectionChanged, this, &Tfrmacceso::seleccionCambiada);
    connect(DBs, &QListWidget::itemDoubleClicked, this, [this] {
        // Double-clicking a schema acts like Ingresar when exactly one is selected.
        if (DBs->selectedItems().size() == 1)
            btnAdelanteClick();
    });
}

void Tfrmacceso::paintEvent(QPaintEvent* event) {
    // The window's picture: a band on the left with the program's name.
    QPainter p(this);
    QLinearGradient degradado(0, 0, 0, height());
    degradado.setColorAt(0, QColor(0x00, 0x5F, 0x7A));
    degradado.setColorAt(1, kColorFoco);
    p.fillRect(QRect(0, 0, 380, height()), degradado);
    p.fillRect(QRect(380, 0, width() - 380, height()), palette().window());
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 380, height()), Qt::AlignCenter, QStringLiteral("ORVA"));
    QDialog::paintEvent(event);
}

bool Tfrmacceso::enEtapa2() const {
    // isHidden reflects the explicit hide or show of DBs, so the stage is known even while the
    // dialog itself is not shown.
    return !DBs->isHidden();
}

void Tfrmacceso::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The configuration is read again each time the dialog is shown, except while cerrando_ is
    // still set.
    if (!cerrando_)
        LeerConfiguracion();
}

// ------------------------------------------------------------------ connection file

void Tfrmacceso::llenarServidores() {
    // The blocker keeps the filling from firing currentIndexChanged, whose handler would hide DBs
    // and clear the session's server that LeerConfiguracion has just set. Items follow the order
    // of lista_, which etapa1 relies on to map the current index to an entry.
    const QSignalBlocker bloqueo(cmbServer);
    cmbServer->clear();
    for (const EntradaServidor& e : lista_)
        cmbServer->addItem(e.conexion);
    if (cmbServer->count() > 0)
        cmbServer->setCurrentIndex(0);
}

void Tfrmacceso::LeerConfiguracion() {
    {
        // Cleared without signals for the same reason as in llenarServidores.
        const QSignalBlocker bloqueo(cmbServer);
        cmbServer->clear();
    }
    lista_.clear();
    // Without a connection file the combo stays empty, and etapa1 then asks the user to register a
    // server.
    if (!ExisteArchivoConexiones())
        return;
    QString copia;
    // Everything below reads from the copy named by CopiaAcceso; a failure while preparing it
    // stops here before anything is read.
    try {
        copia = CopiaAcceso();
        DescifrarSobreCopia(copia);
    } catch (const std::exception& e) {
        error(MensajeCifrado(data::errorText(e)));
        return;
    }
    try {
        const ConfiguracionSistema c = LeerConfiguracionSistema(copia);
        cambiarSesion([&c](data::SesionActual& s) {
            s.sServidor = c.servAcceso;
            s.sRutaSistema = c.rutaSistema;
        });
    } catch (const std::exception& e) {
        // A faulty system section is reported but does not stop the server list from being read.
        error(data::errorText(e));
    }
    setWindowTitle(shell::TituloVersion());
    if (principal_)
        principal_->setWindowTitle(shell::TituloVersion());
    try {
        LeerListaServidores(copia, lista_);
    } catch (const std::exception& e) {
        error(data::errorText(e)); // the entries before the faulty line stay
    }
    llenarServidores();
    // A fresh configuration starts the attempt count from zero and clears any typed password.
    iIntentos_ = 0;
    tsPassword->clear();
    cmbServer->setFocus();
    try {
        // BorrarSecciones runs last, after every read of the copy.
        BorrarSecciones(copia);
    } catch (const std::exception& e) {
        error(MensajeCifrado(data::errorText(e)));
    }
}

void Tfrmacceso::ReleerListaServidores() {
    {
        const QSignalBlocker bloqueo(cmbServer);
        cmbServer->clear();
    }
    lista_.clear();
    QString copia;
    // Called after a server is registered. The copy is decrypted only when the connection file
    // exists and read only when the copy exists; otherwise the combo stays empty.
    try {
        copia = CopiaRelectura();
        if (ExisteArchivoConexiones())
            DescifrarEnCopia(copia);
    } catch (const std::exception& e) {
        error(MensajeCifrado(data::errorText(e)));
    }
    if (!copia.isEmpty() && QFile::exists(copia)) {
        try {
            LeerListaServidores(copia, lista_);
        } catch (const std::exception& e) {
            error(data::errorText(e));
        }
    }
    llenarServidores();
    cmbServer->setFocus();
    // CifrarCopia runs on the copy only after its entries have been read.
    if (!copia.isEmpty() && QFile::exists(copia)) {
        try {
            CifrarCopia(copia);
        } catch (const std::exception& e) {
            error(MensajeCifrado(data::errorText(e)));
        }
    }
}

// ------------------------------------------------------------------ buttons

void Tfrmacceso::btnAbortarClick() {
    cerrar(true);
}

void Tfrmacceso::btnConexionClick() {
    platform::InputOptions opciones;
    opciones.hidden = true;
    const std::optional<QString> codigo =
        platform::dialogs().input(QStringLiteral("¡Registro de Host para conexiones!"),
                                  QStringLiteral("Ingresar contraseña:"), opciones);
    if (!codigo)
        return; // cancelled: nothing to check
    // The code is typed hidden, and only a match with kCodigoRegistro opens the server
    // registration.
    if (*codigo != QLatin1String(kCodigoRegistro)) {
        error(QStringLiteral("Contraseña incorrecta, no puede acceder a conexiones!"));
        return;
    }
    TfrmAltaServidor alta(this);
    // The list is read again only when the registration dialog is accepted.
    if (alta.exec() == QDialog::Accepted)
        ReleerListaServidores();
}

void Tfrmacceso::btnAdelanteClick() {
    // salir_ is cleared at every press, so a quit recorded earlier does not carry into this
    // attempt.
    salir_ = false;
    if (enEtapa2())
        etapa2();
    else
        etapa1();
}

void Tfrmacceso::ocultarBasesDatos() {
    // Clearing and hiding DBs returns the dialog to stage one.
    DBs->clear();
    DBs->hide();
}

void Tfrmacceso::seleccionCambiada() {
    // The selected schema gets the open-folder icon and the others the disk icon.
    for (int i = 0; i < DBs->count(); ++i) {
        QListWidgetItem* item = DBs->item(i);
        item->setIcon(style()->standardIcon(item->isSelected() ? QStyle::SP_DialogOpenButton
                                                               : QStyle::SP_DriveHDIcon));
    }
}

// ------------------------------------------------------------------ stage 1

void Tfrmacceso::etapa1() {
    data::Tconnection& modulo = data::connection();
    data::DbConnection& enlace = modulo.Uconnection;
    // tsPuerto's text, 3306 from the constructor, is stored in the session first as the default
    // port.
    const int puertoDefecto = tsPuerto->text().toInt();
    cambiarSesion([puertoDefecto](data::SesionActual& s) { s.iPuerto = puertoDefecto; });

    // The combo index maps to lista_ one-based: an empty combo gives index -1, so n is 0 and the
    // warning is shown.
    const int n = cmbServer->currentIndex() + 1;
    if (n < 1 || n > lista_.size()) {
        aviso(QStringLiteral("No hay ninguna conexión registrada. Registre el servidor con el "
                             "botón de configuración de servidor."));
        return;
    }
    const EntradaServidor entrada = lista_.at(n - 1);
    bool numero = false;
    // An entry port of "3307" is used as it is; an empty or non-numeric text, or 0, falls back to
    // the default, e.g. 3306.
    int puerto = entrada.puerto.toInt(&numero);
    if (!numero || puerto <= 0)
        puerto = puertoDefecto;

    // The link is disconnected before its parameters change; no database is set, so it connects to
    // the server alone, which is enough to list its schemas.
    enlace.disconnect();
    enlace.setServer(entrada.servidor);
    enlace.setPort(static_cast<unsigned>(puerto));
    enlace.setUsername(entrada.usuario);
    enlace.setPassword(entrada.password);
    enlace.setDatabase(QString());
    // The session takes the entry's values before connecting; only a failure that is not a refused
    // login clears the server again.
    cambiarSesion([&](data::SesionActual& s) {
        s.sServidor = entrada.servidor;
        s.iPuerto = puerto;
        s.sUsuarioBD = entrada.usuario;
        s.sPasswordBD = entrada.password;
    });

    try {
        enlace.connect();
    } catch (const std::exception& e) {
        const QString clase = data::errorKind(e);
        const bool administrador = tsIdUsuario->text().toUpper() == QLatin1String("ADMIN");
        // Any failure other than a refused login is treated as an unreachable server.
        if (!data::rawErrorText(e).contains(QLatin1String("Access denied"))) {
            cambiarSesion([](data::SesionActual& s) { s.sServidor.clear(); });
            error(kNoConecta.arg(clase));
            return;
        }
        // A refused login for a user other than ADMIN ends here, with the server kept in the
        // session.
        if (!administrador) {
            error(kNoConecta.arg(clase));
            return;
        }
        // ADMIN with a typed password is told the administrator's password is wrong, with no
        // further try.
        if (!tsPassword->text().isEmpty()) {
            informacion(QStringLiteral("No se Puede Conectar al Servidor.\r\nLa Contraseña del "
                                       "Administrador No es Correcta "));
            return;
        }
        // The administrator with an empty password: the server's own administrator
        // account is tried before the entry's account again.
        enlace.disconnect();
        enlace.setUsername(QStringLiteral("root"));
        enlace.setPassword(QString());
        try {
            enlace.connect();
        } catch (const std::exception& raiz) {
            error(kNoConecta.arg(data::errorKind(raiz)));
            return;
        }
        if (!enlace.connected()) {
            aviso(kSinComunicacion);
            return;
        }
        enlace.disconnect();
        enlace.setUsername(entrada.usuario);
        enlace.setPassword(entrada.password);
        try {
            enlace.connect();
        } catch (const std::exception& otra) {
            error(QStringLiteral("No se Puede Conectar al Servidor.\r\nInformacion del error: ") +
                  data::errorKind(otra) + QLatin1Char(',') + data::errorText(otra));
            return;
        }
    }
    // Reached after a successful connect, directly or through the root path; the link must still
    // report itself connected.
    if (!enlace.connected()) {
        aviso(kSinComunicacion);
        return;
    }

    // The link is rebuilt from the session's server, port and account, which at this point are
    // those of the chosen entry, again without a database.
    try {
        const data::SesionActual& s = data::sesion();
        enlace.disconnect();
        enlace.setServer(s.sServidor);
        enlace.setPort(static_cast<unsigned>(s.iPuerto));
        enlace.setUsername(s.sUsuarioBD);
        enlace.setPassword(s.sPasswordBD);
        enlace.setDatabase(QString());
        enlace.connect();
    } catch (const std::exception& e) {
        error(QStringLiteral("Error generado:\r\n") + data::errorText(e));
        return;
    }

    try {
        construirListaBasesDatos();
    } catch (const std::exception& e) {
        error(QStringLiteral("Error generado:\r\n") + data::errorText(e));
        return;
    }
    // Showing DBs moves the dialog to stage two; with no schema it stays hidden and Ingresar keeps
    // running stage one. The first schema is selected so that Enter goes straight on.
    if (DBs->count() > 0) {
        DBs->show();
        DBs->setFocus();
        DBs->setCurrentRow(0);
        DBs->item(0)->setSelected(true);
    }
}

void Tfrmacceso::construirListaBasesDatos() {
    data::Tconnection& modulo = data::connection();
    data::DbConnection& enlace = modulo.Uconnection;
    // The list is emptied and hidden first, so a failure below leaves the dialog in stage one.
    DBs->clear();
    DBs->hide();
    const QStringList servidor = esquemas(enlace);
    // The check for db_gral is case-sensitive, unlike the exclusion list.
    dbGralExiste_ = servidor.contains(QStringLiteral("db_gral"));

    QStringList agregar;
    // With db_gral, only the schemas assigned there to the typed user, present on this server and
    // not excluded, are offered; the link stays on db_gral until etapa2 sets new parameters.
    if (dbGralExiste_) {
        enlace.disconnect();
        enlace.setDatabase(QStringLiteral("db_gral"));
        enlace.connect();
        // zUCommand is a dataset shared through the module, so it is closed and pointed at this
        // link before reuse.
        data::Dataset& asignadas = modulo.zUCommand;
        asignadas.close();
        asignadas.setConnection(&enlace);
        asignadas.setSql(QStringLiteral(
            "select ub.useer, ub.nombrees, b.bd_user from user_bd ub inner join bd b on b.id_bd "
            "= ub.id_bds where useer = :useer group by b.bd_user"));
        // The user name is bound as a parameter, not placed in the statement text.
        asignadas.setParam(QStringLiteral("useer"), tsIdUsuario->text());
        asignadas.open();
        // With no assignment the list stays empty and hidden, so the user remains in stage one.
        if (asignadas.isEmpty()) {
            asignadas.close();
            aviso(QStringLiteral("Este usuario no tiene asignado ninguna BD. Vuelva a intentarlo"));
            return;
        }
        const int columna = asignadas.fieldIndex(QStringLiteral("bd_user"));
        for (int fila = 0; fila < asignadas.recordCount(); ++fila) {
            const QString bd = asignadas.valueAt(fila, columna).toString();
            if (!excluida(bd) && servidor.contains(bd))
                agregar << bd;
        }
        asignadas.close();
    } else {
        // Without db_gral every schema that is not excluded is offered.
        for (const QString& esquema : servidor)
            if (!excluida(esquema))
                agregar << esquema;
    }
    for (const QString& esquema : agregar) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DriveHDIcon), esquema);
        DBs->addItem(item);
    }
}

// ------------------------------------------------------------------ stage 2

void Tfrmacceso::etapa2() {
    // The limit is checked before the attempt, not after a failure: three failed attempts leave
    // iIntentos_ at 3, and the next press of Ingresar closes the dialog as a quit.
    if (iIntentos_ == 3) {
        aviso(QStringLiteral("Intento accesar en mas de 3 ocaciones. Saliendo del Sistema"));
        cerrar(true);
        return;
    }
    data::Tconnection& modulo = data::connection();
    const QList<QListWidgetItem*> elegidas = DBs->selectedItems();
    // Exactly one named schema must be selected.
    if (elegidas.size() != 1 || elegidas.first()->text().isEmpty()) {
        aviso(QStringLiteral("Seleccione la base de datos con la que desea trabajar."));
        DBs->setFocus();
        return;
    }
    // Both module connections are switched to the chosen schema through setParametros; sBaseDatos
    // goes into the session first because the parameters are read back from it.
    if (modulo.Uconnection.connected()) {
        const QString baseDatos = elegidas.first()->text();
        try {
            cambiarSesion([&baseDatos](data::SesionActual& s) { s.sBaseDatos = baseDatos; });
            const data::SesionActual& s = data::sesion();
            modulo.Uconnection.disconnect();
            modulo.zConnection.disconnect();
            modulo.setParametros(s.sServidor, static_cast<unsigned>(s.iPuerto), s.sUsuarioBD,
                                 s.sPasswordBD, s.sBaseDatos);
            modulo.Uconnection.connect();
            modulo.zConnection.connect();
        } catch (const std::exception& e) {
            error(QStringLiteral("Error generado:\r\n") + data::errorText(e));
            return;
        }
    }
    // If Uconnection is not connected here, Ingresar does nothing further.
    if (!modulo.Uconnection.connected())
        return;
    const QString usuario = tsIdUsuario->text();
    // The name is compared upper-cased, so "admin" and "Admin" also take the administrator route.
    if (usuario.toUpper() == QLatin1String("ADMIN"))
        rutaAdministrador(usuario);
    else
        rutaOrdinaria(usuario);
}

// Opens uUsuario on master_usuarios filtered to the session's IdUsuarioActual with EActivo "Si",
// so the session must already hold the user's id.
void Tfrmacceso::abrirUsuarioSesion() {
    data::Dataset& uUsuario = data::connection().uUsuario;
    data::AsignarConsulta(&uUsuario, QStringLiteral("master_usuarios"), QStringLiteral("UPDATE"),
                          true);
    data::FiltrarConsulta(uUsuario, QStringLiteral("IdUsuario,EActivo"),
                          {data::sesion().IdUsuarioActual, QStringLiteral("Si")});
    uUsuario.open();
}

void Tfrmacceso::rutaOrdinaria(const QString& usuario) {
    data::Tconnection& modulo = data::connection();
    data::Dataset& busca = modulo.qryUBusca;
    try {
        busca.close();
        busca.setConnection(&modulo.Uconnection);
        // The server decrypts the stored password within the query itself, using the key written
        // in the statement; only users with EActivo "Si" are found.
        busca.setSql(QStringLiteral("select AES_DECRYPT(u.sPassword,'RTV8493') as sPassword,u.*   "
                                    "from master_usuarios u where sUsuario = :usuario and "
                                    "EActivo=:Activo"));
        busca.setParam(QStringLiteral("usuario"), usuario);
        busca.setParam(QStringLiteral("Activo"), QStringLiteral("Si"));
        busca.open();
    } catch (const std::exception& e) {
        error(QStringLiteral("Error generado:\r\n") + data::errorText(e));
        return;
    }
    // An unknown or inactive name counts as a failed attempt.
    if (busca.isEmpty()) {
        busca.close();
        aviso(kNoExiste);
        ++iIntentos_;
        QApplication::beep();
        return;
    }
    // With several matching rows, the first one decides.
    busca.first();
    // A stored password the key cannot decrypt comes back null: it matches nothing, not
    // even an empty typed password.
    const data::Field guardada = busca.fieldByName(QStringLiteral("sPassword"));
    // Otherwise the match is exact, case included.
    if (guardada.isNull() || guardada.asString() != tsPassword->text()) {
        busca.close();
        aviso(kPasswordIncorrecto);
        // A wrong password is a failed attempt as much as an unknown name: otherwise
        // the limit never stops anyone guessing the password of a known user.
        ++iIntentos_;
        QApplication::beep();
        return;
    }
    // The session is built on a copy: contract and profile are cleared, the user, name and
    // IdUsuario come from the found row, and establecer also logs the access.
    data::SesionActual s = data::sesion();
    s.sContratoActual.clear();
    s.sUsuarioActual = busca.fieldByName(QStringLiteral("sUsuario")).asString();
    s.sNombreUsuario = busca.fieldByName(QStringLiteral("sNombre")).asString();
    s.sPerfilAcceso.clear();
    s.IdUsuarioActual =
        static_cast<std::int32_t>(busca.fieldByName(QStringLiteral("IdUsuario")).asInteger());
    busca.close();
    establecer(s, true);
}

void Tfrmacceso::rutaAdministrador(const QString& usuario) {
    data::Tconnection& modulo = data::connection();
    // Unlike the ordinary route, the administrator is looked up without the EActivo filter.
    data::Dataset& busca = modulo.zUCommand;
    int filas = 0;
    try {
        busca.close();
        busca.setConnection(&modulo.Uconnection);
        // The typed name travels as a bound value, never inside the statement's text.
        // Saving the administrator in the users window may have stored the password with
        // the program's key, as ordinary users' are: both forms are accepted.
        busca.setSql(QStringLiteral(
            "select u.sPassword,CONVERT(AES_DECRYPT(u.sPassword,'RTV8493') USING utf8mb4) as "
            "sPasswordDescifrada,u.* from master_usuarios as u where u.sUsuario=:usuario"));
        busca.setParam(QStringLiteral("usuario"), usuario);
        busca.open();
        // The row count decides the three cases below: none, more than one, exactly one.
        filas = busca.recordCount();
    } catch (const std::exception& e) {
        error(data::errorText(e));
        return;
    }

    std::int32_t idUsuario = 0;
    if (filas == 0) {
        busca.close();
        // A database without any user yet: the administrator enters once with "admin" /
        // "admin" to create the users; any other database says the user does not exist.
        bool primerUso = false;
        // This comparison is case-sensitive: a user typed as "Admin" reaches this route but cannot
        // use the first entry, which leaves idUsuario at 0.
        if (usuario == u"admin" && tsPassword->text() == u"admin") {
            try {
                data::Dataset cuenta(&modulo.Uconnection);
                // Counts every user: the first entry is allowed only when master_usuarios has no
                // rows at all.
                cuenta.setSql(QStringLiteral("select count(*) as n from master_usuarios"));
                cuenta.open();
                primerUso = cuenta.fieldByName(QStringLiteral("n")).asInteger() == 0;
            } catch (const std::exception& e) {
                error(data::errorText(e));
                return;
            }
        }
        // An unknown administrator is not counted as an attempt.
        if (!primerUso) {
            aviso(kNoExiste);
            return;
        }
    } else if (filas > 1) {
        // Several rows with the same name are refused as if the user did not exist.
        busca.close();
        aviso(kNoExiste);
        return;
    } else {
        busca.first();
        // A stored value matches when it is not null and equals the typed password ignoring case;
        // either the stored column or its decrypted form may match.
        const auto igual = [this](const data::Field& guardada) {
            return !guardada.isNull() &&
                   guardada.asString().compare(tsPassword->text(), Qt::CaseInsensitive) == 0;
        };
        const bool coincide = igual(busca.fieldByName(QStringLiteral("sPassword"))) ||
                              igual(busca.fieldByName(QStringLiteral("sPasswordDescifrada")));
        // The id is read before close; on the first-entry path it stays 0.
        idUsuario =
            static_cast<std::int32_t>(busca.fieldByName(QStringLiteral("IdUsuario")).asInteger());
        busca.close();
        if (!coincide) {
            aviso(kPasswordIncorrecto);
            ++iIntentos_;
            QApplication::beep();
            return;
        }
    }
    // The administrator's session gets the upper-cased name and a fixed name and profile, and
    // establecer is asked not to log the access.
    data::SesionActual s = data::sesion();
    s.sContratoActual.clear();
    s.sUsuarioActual = usuario.toUpper();
    s.sNombreUsuario = QStringLiteral("ADMINISTRADOR");
    s.sPerfilAcceso = QStringLiteral("ACCESO_TOTAL");
    s.IdUsuarioActual = idUsuario;
    establecer(s, false);
}

void Tfrmacceso::establecer(const data::SesionActual& sesion, bool registrarAcceso) {
    // Kept so it can be put back; the dialog closes as accepted only when every step here
    // succeeds.
    const data::SesionActual anterior = data::sesion();
    try {
        data::establecerSesion(sesion);
        if (registrarAcceso)
            data::RegistrarBitacora(QStringLiteral("Accede a sistema "));
        abrirUsuarioSesion();
    } catch (const std::exception& e) {
        // The session is not established half-way: back to what it was.
        data::establecerSesion(anterior);
        error(QStringLiteral("No se pudo iniciar la sesión:\r\n") + data::errorText(e));
        return;
    }
    cerrar(false);
}

// ------------------------------------------------------------------ keyboard, closing

bool Tfrmacceso::eventFilter(QObject* watched, QEvent* event) {
    // Only line edits among the watched widgets change colour: the focus colour on entering, white
    // on leaving.
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette p = editor->palette();
        p.setColor(QPalette::Base,
                   event->type() == QEvent::FocusIn ? kColorFoco : QColor(Qt::white));
        editor->setPalette(p);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Only Return and Enter are handled here; every other key takes the normal path.
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == cmbServer) {
        if (cmbServer->view()->isVisible())
            return false; // Enter chooses in the open list
        // Enter walks the fields in order: server, user, password, then Ingresar.
        tsIdUsuario->setFocus();
    } else if (watched == tsIdUsuario) {
        tsPassword->setFocus();
    } else if (watched == tsPassword) {
        btnAdelante->setFocus(); // moves there; the user presses it
    } else if (watched == DBs) {
        // Enter in the schema list proceeds at once, like a double click.
        btnAdelanteClick();
    } else if (watched == btnAdelante || watched == btnAbortar) {
        // A focused button is pressed with Enter, as with the space bar.
        static_cast<QPushButton*>(watched)->click();
    } else {
        return QDialog::eventFilter(watched, event);
    }
    // Returning true consumes the key, so the widget itself never sees it.
    return true;
}

// Escape and other reject requests do nothing; the dialog ends only through cerrar.
void Tfrmacceso::reject() {}

int Tfrmacceso::exec() {
    // cerrando_ still being set means an earlier run ended through cerrar: the dialog goes back to
    // stage one with an empty user name, at the position it had before sliding away.
    if (cerrando_) {
        // Shown again after a session: a new login from the start, where it stood.
        cerrando_ = false;
        salir_ = false;
        ocultarBasesDatos();
        tsIdUsuario->clear();
        move(posicion_);
    }
    return QDialog::exec();
}

void Tfrmacceso::closeEvent(QCloseEvent* event) {
    // Close requests are ignored until cerrar has set cerrando_.
    if (!cerrando_)
        event->ignore();
}

void Tfrmacceso::cerrar(bool salir) {
    // salir_ records whether this end is a quit; a quit gives Rejected, a completed login
    // Accepted.
    salir_ = salir;
    cerrando_ = true;
    const int resultado = salir ? QDialog::Rejected : QDialog::Accepted;
    // A hidden dialog finishes at once, without the slide.
    if (!isVisible()) {
        done(resultado);
        return;
    }
    // The window slides down as it goes.
    posicion_ = pos();
    auto* deslizar = new QPropertyAnimation(this, "pos", this);
    deslizar->setDuration(100);
    deslizar->setStartValue(pos());
    // Moves down a third of the height in 100 ms: with the fixed height of 531 that is 177 pixels.
    deslizar->setEndValue(pos() + QPoint(0, height() / 3));
    // done runs only when the slide finishes, and the animation is deleted afterwards.
    connect(deslizar, &QPropertyAnimation::finished, this, [this, resultado, deslizar] {
        done(resultado);
        deslizar->deleteLater();
    });
    deslizar->start();
}

} // namespace orva::app

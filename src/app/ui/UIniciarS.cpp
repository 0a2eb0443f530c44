#include "app/ui/UIniciarS.h"

#include "app/PasswordChange.h"
#include "app/SettingsFile.h"
#include "data/DatabaseError.h"
#include "data/FileDialogSeam.h"
#include "data/ServerAddress.h"
#include "data/Formats.h"
#include "data/MainStatus.h"
#include "data/MessageSeam.h"
#include "data/ProgramEndSeam.h"
#include "data/SessionLoader.h"
#include "data/SessionState.h"
#include "data/UDataModule.h"
#include "widgets/NamedControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kMaxText = 15;

QLineEdit* lineEdit(const char* name, QWidget* parent, bool secret = false)
{
    QLineEdit* edit = NamedControls::Field(parent, name, kMaxText);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLineEdit* readOnlyEdit(const char* name, QWidget* parent)
{
    QLineEdit* edit = NamedControls::ReadOnlyField(parent, name);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

// Enter must never reach the dialog's default-button handling: each field decides itself.
QPushButton* acceptButton(const char* name, QWidget* parent)
{
    QPushButton* button = NamedControls::Button(parent, name, QStringLiteral("Aceptar"));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumWidth(110);
    return button;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

MessageSeam& messages() { return MessageSeam::current(); }

}

TFIniciarS::TFIniciarS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FIniciarS"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildLoginPanel());
    layout->addWidget(buildPasswordPanel());
    layout->addWidget(buildOwnPasswordPanel());
    m_StatusBar1 = new QStatusBar(this);
    m_StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_StatusBar1->setSizeGripEnabled(false);
    auto* version = new QLabel(QStringLiteral("Sistema CVI Zelto v.1.0"), m_StatusBar1);
    version->setContentsMargins(8, 0, 0, 2);
    m_StatusBar1->addWidget(version);
    layout->addWidget(m_StatusBar1);
    setMinimumWidth(440);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TFIniciarS::buildLoginPanel()
{
    m_PLogin = new QWidget(this);
    m_PLogin->setObjectName(QStringLiteral("PLogin"));
    m_edtServer = readOnlyEdit("edtServer", m_PLogin);
    m_edtServer->setMinimumWidth(300);
    m_SBAbrirDB = new QToolButton(m_PLogin);
    m_SBAbrirDB->setObjectName(QStringLiteral("SBAbrirDB"));
    m_SBAbrirDB->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_SBAbrirDB->setToolTip(QStringLiteral("Elegir la Base de Datos"));
    m_SBServidorDB = new QToolButton(m_PLogin);
    m_SBServidorDB->setObjectName(QStringLiteral("SBServidorDB"));
    m_SBServidorDB->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    m_SBServidorDB->setToolTip(QStringLiteral("Conectar a la Base de Datos de un servidor PostgreSQL"));
    m_edtUser = lineEdit("edtUser", m_PLogin);
    m_edtPassword = lineEdit("edtPassword", m_PLogin, true);
    m_CB1 = new QCheckBox(QStringLiteral("Recordar Contraseña"), m_PLogin);
    m_CB1->setObjectName(QStringLiteral("CB1"));
    m_BAceptar = acceptButton("BAceptar", m_PLogin);

    auto* grid = new QGridLayout(m_PLogin);
    grid->setContentsMargins(18, 18, 18, 12);
    grid->setVerticalSpacing(10);
    grid->addWidget(caption(QStringLiteral("BBDD:"), m_PLogin), 0, 0);
    grid->addWidget(m_edtServer, 0, 1);
    auto* choosers = new QHBoxLayout;
    choosers->setSpacing(2);
    choosers->addWidget(m_SBAbrirDB);
    choosers->addWidget(m_SBServidorDB);
    grid->addLayout(choosers, 0, 2);
    grid->addWidget(caption(QStringLiteral("Usuario:"), m_PLogin), 1, 0);
    grid->addWidget(m_edtUser, 1, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Contraseña:"), m_PLogin), 2, 0);
    grid->addWidget(m_edtPassword, 2, 1, 1, 2);
    grid->addWidget(m_CB1, 3, 1, 1, 2);
    grid->addWidget(m_BAceptar, 4, 1, 1, 2, Qt::AlignRight);
    m_LPista = new QLabel(m_PLogin);
    m_LPista->setObjectName(QStringLiteral("LPista"));
    m_LPista->setWordWrap(true);
    m_LPista->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    m_LPista->hide();
    grid->addWidget(m_LPista, 5, 0, 1, 3);

    connect(m_SBAbrirDB, &QToolButton::clicked, this, &TFIniciarS::SBAbrirDBClick);
    connect(m_SBServidorDB, &QToolButton::clicked, this, &TFIniciarS::SBServidorDBClick);
    connect(m_edtUser, &QLineEdit::returnPressed, m_edtPassword, qOverload<>(&QWidget::setFocus));
    connect(m_edtPassword, &QLineEdit::returnPressed, m_BAceptar, &QPushButton::click);
    connect(m_BAceptar, &QPushButton::clicked, this, &TFIniciarS::BAceptarClick);
    connect(m_edtServer, &QLineEdit::textChanged, this, &TFIniciarS::serverTextChanged);
    connect(m_edtServer, &QLineEdit::textChanged, this, &TFIniciarS::showPasswordHint);
    return m_PLogin;
}

QWidget* TFIniciarS::buildPasswordPanel()
{
    m_PCambiarP = new QWidget(this);
    m_PCambiarP->setObjectName(QStringLiteral("PCambiarP"));
    m_EServidorC = readOnlyEdit("EServidorC", m_PCambiarP);
    m_EServidorC->setMinimumWidth(300);
    m_EUsuarioC = readOnlyEdit("EUsuarioC", m_PCambiarP);
    m_EActualC = lineEdit("EActualC", m_PCambiarP, true);
    m_ENuevaC = lineEdit("ENuevaC", m_PCambiarP, true);
    m_ERepetirC = lineEdit("ERepetirC", m_PCambiarP, true);
    m_BCambiarP = acceptButton("BCambiarP", m_PCambiarP);

    auto* grid = new QGridLayout(m_PCambiarP);
    grid->setContentsMargins(18, 18, 18, 12);
    grid->setVerticalSpacing(10);
    grid->addWidget(caption(QStringLiteral("BBDD:"), m_PCambiarP), 0, 0);
    grid->addWidget(m_EServidorC, 0, 1);
    grid->addWidget(caption(QStringLiteral("Usuario:"), m_PCambiarP), 1, 0);
    grid->addWidget(m_EUsuarioC, 1, 1);
    grid->addWidget(caption(QStringLiteral("Clave Actual:"), m_PCambiarP), 2, 0);
    grid->addWidget(m_EActualC, 2, 1);
    grid->addWidget(caption(QStringLiteral("Clave Nueva:"), m_PCambiarP), 3, 0);
    grid->addWidget(m_ENuevaC, 3, 1);
    grid->addWidget(caption(QStringLiteral("Repetir Clave:"), m_PCambiarP), 4, 0);
    grid->addWidget(m_ERepetirC, 4, 1);
    grid->addWidget(m_BCambiarP, 5, 1, Qt::AlignRight);

    connect(m_EActualC, &QLineEdit::returnPressed, m_ENuevaC, qOverload<>(&QWidget::setFocus));
    connect(m_ENuevaC, &QLineEdit::returnPressed, m_ERepetirC, qOverload<>(&QWidget::setFocus));
    connect(m_ERepetirC, &QLineEdit::returnPressed, m_BCambiarP, qOverload<>(&QWidget::setFocus));
    connect(m_BCambiarP, &QPushButton::clicked, this, &TFIniciarS::BCambiarPClick);
    return m_PCambiarP;
}

QWidget* TFIniciarS::buildOwnPasswordPanel()
{
    m_PClaveNueva = new QWidget(this);
    m_PClaveNueva->setObjectName(QStringLiteral("PClaveNueva"));
    auto* note = new QLabel(QStringLiteral("Esta tienda todavía tiene la clave de fábrica del administrador, que todos "
                                           "conocen. Elija su propia clave antes de empezar."),
                            m_PClaveNueva);
    note->setWordWrap(true);
    m_EClaveNueva = lineEdit("EClaveNueva", m_PClaveNueva, true);
    m_ERepetirNueva = lineEdit("ERepetirNueva", m_PClaveNueva, true);
    m_BClaveNueva = acceptButton("BClaveNueva", m_PClaveNueva);

    auto* grid = new QGridLayout(m_PClaveNueva);
    grid->setContentsMargins(18, 18, 18, 12);
    grid->setVerticalSpacing(10);
    grid->addWidget(note, 0, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Clave Nueva:"), m_PClaveNueva), 1, 0);
    grid->addWidget(m_EClaveNueva, 1, 1);
    grid->addWidget(caption(QStringLiteral("Repetir Clave:"), m_PClaveNueva), 2, 0);
    grid->addWidget(m_ERepetirNueva, 2, 1);
    grid->addWidget(m_BClaveNueva, 3, 1, Qt::AlignRight);
    m_PClaveNueva->hide();

    connect(m_EClaveNueva, &QLineEdit::returnPressed, m_ERepetirNueva, qOverload<>(&QWidget::setFocus));
    connect(m_ERepetirNueva, &QLineEdit::returnPressed, m_BClaveNueva, &QPushButton::click);
    connect(m_BClaveNueva, &QPushButton::clicked, this, &TFIniciarS::BClaveNuevaClick);
    return m_PClaveNueva;
}

bool TFIniciarS::passwordMode() const { return SessionState::current().LoginMode == LoginModePassword; }

void TFIniciarS::showEvent(QShowEvent* event)
{
    if (passwordMode())
        FormShowPassword();
    else
        FormShowLogin();
    QDialog::showEvent(event);
    FormActivate();
}

void TFIniciarS::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}

void TFIniciarS::FormShowLogin()
{
    m_PCambiarP->hide();
    m_PClaveNueva->hide();
    m_PLogin->show();
    if (!SettingsFile::exists()) {
        m_edtServer->setText(SessionState::current().AppFolder + QStringLiteral("dbzelto.sqlite"));
        showPasswordHint();
        return;
    }
    const ConnectionSettings settings = SettingsFile::read();
    m_edtServer->setText(settings.databasePath);
    m_edtPassword->setText(settings.password.left(kMaxText));
    m_edtUser->setText(settings.user.left(kMaxText));
    m_CB1->setChecked(!settings.password.isEmpty());
    m_failedLogins = 0;
    showPasswordHint();
}

void TFIniciarS::FormShowPassword()
{
    m_PLogin->hide();
    m_PClaveNueva->hide();
    m_PCambiarP->show();
    m_EServidorC->setText(ServerAddress::masked(SessionState::current().DatabasePath));
    m_EUsuarioC->setText(SessionState::current().UserLogin);
}

void TFIniciarS::FormActivate()
{
    if (m_PClaveNueva->isVisible()) {
        setWindowTitle(QStringLiteral("Clave Nueva"));
        MainStatus::setText(3, QStringLiteral("Clave Nueva"));
        m_EClaveNueva->setFocus();
        return;
    }
    const QString title = passwordMode() ? QStringLiteral("Cambiar Clave") : QStringLiteral("Iniciar Sesion");
    setWindowTitle(title);
    MainStatus::setText(3, title);
    (passwordMode() ? m_EActualC : m_edtUser)->setFocus();
}

void TFIniciarS::SBAbrirDBClick()
{
    const QString path =
        FileDialogSeam::current().openFile(this, QStringLiteral("Abrir Base de Datos"), SessionState::current().AppFolder,
                                           QStringLiteral("DAT Base de Datos (*.sqlite)"));
    if (!path.isEmpty())
        m_edtServer->setText(path);
}

// A text holding a password shows it masked; the text itself is kept for the connection.
void TFIniciarS::serverTextChanged(const QString& text)
{
    if (text == ServerAddress::masked(m_databaseText))
        return;  // the field shows the kept text
    m_databaseText = text;
    if (const QString shown = ServerAddress::masked(text); shown != text)
        m_edtServer->setText(shown);
}

void TFIniciarS::SBServidorDBClick()
{
    const QString current = m_databaseText;
    const QString text = FileDialogSeam::current().askText(
        this, QStringLiteral("Servidor de Base de Datos"),
        QStringLiteral("Texto de conexion: postgresql://usuario[:clave]@servidor[:puerto]/basededatos"),
        ServerAddress::isServerText(current) ? ServerAddress::masked(current) : QStringLiteral("postgresql://"));
    if (text.isEmpty())
        return;
    QString error;
    ServerAddress address;
    if (!ServerAddress::parse(text, &address, &error)) {
        messages().information(error);
        return;
    }
    // The masked password offered back unchanged stands for the one kept.
    ServerAddress kept;
    if (address.password == ServerAddress::mask() && ServerAddress::parse(current, &kept, nullptr)) {
        address.password = kept.password;
        m_edtServer->setText(address.text());
        return;
    }
    m_edtServer->setText(text.trimmed());
}

void TFIniciarS::BAceptarClick()
{
    if (m_edtUser->text().trimmed().isEmpty() || m_edtPassword->text().isEmpty() || m_databaseText.isEmpty()) {
        messages().information(QStringLiteral("Inserte correctamente todos los Datos"));
        return;
    }
    // Remembered before the credentials are checked, so a typo in the password does not cost
    // the user the path he just chose.
    SettingsFile::write({m_databaseText, m_CB1->isChecked() ? m_edtPassword->text() : QString(), m_edtUser->text()});

    SessionState& s = SessionState::current();
    s.UserLogin = m_edtUser->text().toLower().trimmed();
    s.UserPassword = m_edtPassword->text();
    s.DatabasePath = m_databaseText;

    if (const QString refusal = TDataModule1::instance().open(s.DatabasePath); !refusal.isEmpty()) {
        messages().error(refusal);
        return;
    }
    bool ownPasswordDue = false;
    try {
        if (!checkUser())
            return;
        loadSession();
        ownPasswordDue = PasswordChange::StillShipped(s.UserLogin);
    } catch (const DatabaseError& e) {
        messages().error(e.text());
        return;
    }
    m_failedLogins = 0;
    if (ownPasswordDue)
        askOwnPassword();
    else
        finishLogin();
}

void TFIniciarS::finishLogin()
{
    emit sessionOpened();
    accept();
}

void TFIniciarS::askOwnPassword()
{
    m_PLogin->hide();
    m_PClaveNueva->show();
    m_EClaveNueva->clear();
    m_ERepetirNueva->clear();
    setWindowTitle(QStringLiteral("Clave Nueva"));
    MainStatus::setText(3, QStringLiteral("Clave Nueva"));
    m_EClaveNueva->setFocus();
}

void TFIniciarS::BClaveNuevaClick()
{
    if (const QString refusal = PasswordChange::CheckOwnPassword(m_EClaveNueva->text(), m_ERepetirNueva->text());
        !refusal.isEmpty()) {
        messages().information(refusal);
        return;
    }
    SessionState& s = SessionState::current();
    try {
        PasswordChange::Store(s.UserLogin, m_EClaveNueva->text());
    } catch (const DatabaseError& e) {
        messages().error(e.text());
        return;
    }
    s.UserPassword = m_EClaveNueva->text();
    // A remembered password is the one to type from now on.
    if (m_CB1->isChecked())
        SettingsFile::write({m_databaseText, s.UserPassword, m_edtUser->text()});
    m_edtPassword->setText(m_CB1->isChecked() ? s.UserPassword : QString());
    messages().information(QStringLiteral("Clave cambiada correctamente"));
    finishLogin();
}

// Leaving without choosing the new password leaves the shop closed: nobody works in it with the
// shipped password.
void TFIniciarS::reject()
{
    if (m_PClaveNueva->isVisible())
        TDataModule1::instance().close();
    QDialog::reject();
}

void TFIniciarS::showPasswordHint()
{
    const QString hint = PasswordChange::ShippedPasswordHint(m_databaseText);
    m_LPista->setText(hint);
    m_LPista->setVisible(!hint.isEmpty());
}

// True when the user may come in; otherwise the refusal has been handled.
bool TFIniciarS::checkUser()
{
    const SessionState& s = SessionState::current();
    const SqlRows user = SessionLoader::FindActiveUser(s.UserLogin, s.UserPassword);
    if (user.isEmpty()) {
        refuseLogin();
        return false;
    }
    SessionLoader::LoadUser(user);
    MainStatus::setText(5, s.UserName);
    MainStatus::setText(7, user.text(3));
    return true;
}

void TFIniciarS::refuseLogin()
{
    messages().information(QStringLiteral("Datos incorrectos de acceso o usuario bloqueado, intente nuevamente"));
    ++m_failedLogins;
    TDataModule1::instance().close();
    if (m_failedLogins >= MaxFailedLogins)
        ProgramEndSeam::current().requestEnd();
}

void TFIniciarS::loadSession()
{
    SessionLoader::LoadCashSession();
    MainStatus::setText(1, QStringLiteral("CVI Zelto v.1.0 [") + Formats::Date(SessionState::current().WorkDate)
                               + QLatin1Char(']'));
    SessionLoader::LoadParameters();
    SessionLoader::LoadTaxpayer();
    SessionLoader::LoadActiveDosage();
}

void TFIniciarS::BCambiarPClick()
{
    if (const QString refusal = PasswordChange::Check(SessionState::current().UserPassword, m_EActualC->text(),
                                                      m_ENuevaC->text(), m_ERepetirC->text());
        !refusal.isEmpty()) {
        messages().information(refusal);
        return;
    }
    try {
        PasswordChange::Store(m_EUsuarioC->text(), m_ENuevaC->text());
    } catch (const DatabaseError& e) {
        messages().error(e.text());
        return;
    }
    messages().information(QStringLiteral("Clave cambiada correctamente"));
    m_EActualC->clear();
    m_ENuevaC->clear();
    m_ERepetirC->clear();
    accept();
}

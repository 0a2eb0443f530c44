#include "LoginDriver.h"
#include "ShopFixture.h"
#include "WindowDriver.h"

#include "app/SettingsFile.h"
#include "app/ui/UIniciarS.h"
#include "data/MainStatus.h"
#include "data/PasswordHash.h"
#include "data/SessionState.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A login window over a fresh shop, shown in the mode asked for.
struct LoginWindow {
    explicit LoginWindow(ShopFixture& shop, int mode = TFIniciarS::LoginModeLogin) : shop(shop)
    {
        SessionState::current().LoginMode = mode;
        window.show();
    }
    QLineEdit* edit(const char* name) { return Drive::control<QLineEdit>(window, name); }
    QCheckBox* remember() { return Drive::control<QCheckBox>(window, "CB1"); }
    void click(const char* name) { Drive::click(window, name); }
    void type(const char* name, const QString& text) { Drive::type(window, name, text); }
    void login(const QString& user, const QString& password, bool rememberPassword = false)
    {
        LogInThroughWindow(window, shop.databasePath(), user, password, rememberPassword);
    }

    ShopFixture& shop;
    TFIniciarS window;
};

}

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init() { QFile::remove(SettingsFile::writePath()); }

    void firstStartProposesTheShopBesideTheProgram()
    {
        ShopFixture shop;
        LoginWindow login(shop);
        QCOMPARE(login.edit("edtServer")->text(), shop.folder() + QStringLiteral("dbzelto.sqlite"));
        QVERIFY(login.edit("edtUser")->text().isEmpty());
        QVERIFY(login.edit("edtPassword")->text().isEmpty());
        QVERIFY(!login.remember()->isChecked());
        QVERIFY(Drive::control(login.window, "PLogin")->isVisible());
        QVERIFY(!Drive::control(login.window, "PCambiarP")->isVisible());
        QCOMPARE(login.window.windowTitle(), QStringLiteral("Iniciar Sesion"));
        QCOMPARE(MainStatus::text(3), QStringLiteral("Iniciar Sesion"));
        QCOMPARE(login.edit("edtUser")->maxLength(), 15);
        QCOMPARE(login.edit("edtPassword")->echoMode(), QLineEdit::Password);
    }

    void databaseFieldIsNotTypable()
    {
        ShopFixture shop;
        LoginWindow login(shop);
        const QString before = login.edit("edtServer")->text();
        QTest::keyClicks(login.edit("edtServer"), QStringLiteral("xyz"));
        QTest::keyClick(login.edit("edtServer"), Qt::Key_Backspace);
        QCOMPARE(login.edit("edtServer")->text(), before);
    }

    void chooseDatabaseFile()
    {
        ShopFixture shop;
        shop.files.paths << QStringLiteral("/otra/tienda.sqlite");
        LoginWindow login(shop);
        login.click("SBAbrirDB");
        QCOMPARE(shop.files.requests, QStringList{shop.folder() + QStringLiteral("|DAT Base de Datos (*.sqlite)")});
        QCOMPARE(login.edit("edtServer")->text(), QStringLiteral("/otra/tienda.sqlite"));
        login.click("SBAbrirDB");  // cancelled: the path stays
        QCOMPARE(login.edit("edtServer")->text(), QStringLiteral("/otra/tienda.sqlite"));
    }

    // The shop on a server: its connection text goes into the field through the server button.
    void chooseServerDatabase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");    // what the field holds afterwards
        QTest::addColumn<QString>("message");  // shown, or empty
        const QString server = QStringLiteral("postgresql://caja1@192.168.1.10:5433/tienda");
        QTest::newRow("connection text") << server << server << "";
        QTest::newRow("with a password and no port") << "postgresql://caja1:s3creta@servidor/tienda"
                                                     << "postgresql://caja1:****@servidor/tienda"
                                                     << "";
        QTest::newRow("malformed with a password")
            << "postgresql://caja1:s3creta/tienda"
            << "/otra/tienda.sqlite"
            << "El texto de conexion no es valido: postgresql://caja1:****/tienda. "
               "Escribalo como postgresql://usuario[:clave]@servidor[:puerto]/basededatos";
        QTest::newRow("no database named") << "postgresql://caja1@servidor/"
                                           << "/otra/tienda.sqlite"
                                           << "El texto de conexion no es valido: servidor/. Escribalo como "
                                              "postgresql://usuario[:clave]@servidor[:puerto]/basededatos";
        QTest::newRow("cancelled") << ""
                                   << "/otra/tienda.sqlite"
                                   << "";
    }
    void chooseServerDatabase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, message);
        ShopFixture shop;
        shop.files.paths << QStringLiteral("/otra/tienda.sqlite");
        LoginWindow login(shop);
        login.click("SBAbrirDB");
        shop.files.texts << typed;
        login.click("SBServidorDB");
        QCOMPARE(shop.files.requests.last(), QStringLiteral("postgresql://"));  // a file before: a blank text offered
        QCOMPARE(login.edit("edtServer")->text(), field);
        QCOMPARE(shop.messages.all, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A server's password in the connection text is never shown, echoed or kept without
    // "Recordar Contraseña": the field and the password panel mask it, the refusal leaves it out,
    // the settings file holds none of it, and it still reaches the server.
    void serverPasswordStaysSecret()
    {
        ShopFixture shop;
        const QString secret = QStringLiteral("s3creta");
        const QString server = QStringLiteral("postgresql://caja:%1@127.0.0.1:1/tienda").arg(secret);
        {
            LoginWindow login(shop);
            LogInThroughWindow(login.window, server, QStringLiteral("caja"), QStringLiteral("clave"), false);
            QCOMPARE(login.edit("edtServer")->text(), QStringLiteral("postgresql://caja:****@127.0.0.1:1/tienda"));
            QCOMPARE(SessionState::current().DatabasePath, server);
            QCOMPARE(shop.messages.all.size(), 1);
            QVERIFY2(!shop.messages.all.join(QLatin1Char('\n')).contains(secret),
                     qPrintable(shop.messages.all.join(QLatin1Char('\n'))));

            // The masked text offered back unchanged keeps the password.
            shop.files.texts << QStringLiteral("postgresql://caja:****@127.0.0.1:1/tienda");
            login.click("SBServidorDB");
            QVERIFY(!shop.files.requests.last().contains(secret));
            QCOMPARE(login.edit("edtServer")->text(), QStringLiteral("postgresql://caja:****@127.0.0.1:1/tienda"));
        }
        QFile settings(SettingsFile::writePath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains(secret.toUtf8()));
        QCOMPARE(SettingsFile::read().databasePath, QStringLiteral("postgresql://caja@127.0.0.1:1/tienda"));

        SessionState::current().DatabasePath = server;
        LoginWindow change(shop, TFIniciarS::LoginModePassword);
        QCOMPARE(change.edit("EServidorC")->text(), QStringLiteral("postgresql://caja:****@127.0.0.1:1/tienda"));
    }

    void loginOutcome_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("message");  // empty: the login succeeds
        const QString wrong = QStringLiteral("Datos incorrectos de acceso o usuario bloqueado, intente nuevamente");
        const QString missing = QStringLiteral("Inserte correctamente todos los Datos");
        QTest::newRow("stored upper-case, typed lower-case") << "cajero1"
                                                             << "clave9" << 1 << "";
        QTest::newRow("typed mixed case with blanks") << " Cajero1 "
                                                      << "CLAVE9" << 1 << "";
        QTest::newRow("wrong password") << "cajero1"
                                        << "clave8" << 1 << wrong;
        QTest::newRow("unknown user") << "nadie"
                                      << "clave9" << 1 << wrong;
        QTest::newRow("blocked user") << "cajero1"
                                      << "clave9" << 0 << wrong;
        QTest::newRow("no user") << ""
                                 << "clave9" << 1 << missing;
        QTest::newRow("no password") << "cajero1"
                                     << "" << 1 << missing;
    }
    void loginOutcome()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, estado);
        QFETCH(QString, message);
        ShopFixture shop;
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        static const QString hash = PasswordHash::Make(QStringLiteral("CLAVE9"));
        shop.db().execute(QStringLiteral("INSERT INTO Usuario(Login, ClaveHash, Nombre, Ocupacion, Estado, M1) "
                                         "VALUES('CAJERO1', ?, 'ANA MAMANI', 'CAJERO', ?, '1')"),
                          {hash, estado});
        LoginWindow login(shop);
        QSignalSpy opened(&login.window, &TFIniciarS::sessionOpened);
        login.login(user, password);

        if (!message.isEmpty()) {
            QCOMPARE(shop.messages.all, QStringList{message});
            QCOMPARE(opened.count(), 0);
            QVERIFY(login.window.isVisible());
            return;
        }
        QVERIFY(shop.messages.all.isEmpty());
        QCOMPARE(opened.count(), 1);
        QVERIFY(!login.window.isVisible());
        const SessionState& s = SessionState::current();
        QCOMPARE(s.UserLogin, QStringLiteral("cajero1"));
        QCOMPARE(s.UserPassword, password);
        QCOMPARE(s.DatabasePath, shop.databasePath());
        QCOMPARE(s.UserName, QStringLiteral("ANA MAMANI"));
        QCOMPARE(s.SalesRights, QStringLiteral("1"));
        QCOMPARE(MainStatus::text(5), QStringLiteral("ANA MAMANI"));
        QCOMPARE(MainStatus::text(7), QStringLiteral("CAJERO"));
        QCOMPARE(MainStatus::text(1), QStringLiteral("CVI Zelto v.1.0 [09/12/2026]"));
        QCOMPARE(s.HeadOfficeCity, QStringLiteral("LA PAZ"));
        QVERIFY(s.DosageId > 0);
        QVERIFY(s.InvoiceLegend.startsWith(QStringLiteral("LEY Nº 453: \"")));
        QCOMPARE(s.InvoicingEnabled, 1);
    }

    void loginFindsTheOpenCashSession()
    {
        ShopFixture shop;
        const QString id = shop.openCashSession(QDate(2026, 12, 1), 150);
        SessionState::current().CashOpen = 0;
        LoginWindow login(shop);
        login.login(QStringLiteral("admin"), QStringLiteral("admin"));
        QCOMPARE(SessionState::current().CashOpen, 1);
        QCOMPARE(SessionState::current().CashSessionId, id);
        QCOMPARE(SessionState::current().WorkDate, QDate(2026, 12, 1));
        QCOMPARE(MainStatus::text(1), QStringLiteral("CVI Zelto v.1.0 [01/12/2026]"));
    }

    void settingsRemembered_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("remembered") << true << true;
        QTest::newRow("not remembered") << false << true;
        QTest::newRow("written before the check") << true << false;
    }
    void settingsRemembered()
    {
        QFETCH(bool, remember);
        QFETCH(bool, rightPassword);
        ShopFixture shop;
        {
            LoginWindow first(shop);
            first.login(QStringLiteral("ADMIN"), rightPassword ? QStringLiteral("ADMIN") : QStringLiteral("OTRA"), remember);
        }
        LoginWindow next(shop);
        QCOMPARE(next.edit("edtServer")->text(), shop.databasePath());
        QCOMPARE(next.edit("edtUser")->text(), QStringLiteral("admin"));
        const QString expected = rightPassword ? QStringLiteral("admin") : QStringLiteral("otra");
        QCOMPARE(next.edit("edtPassword")->text(), remember ? expected : QString());
        QCOMPARE(next.remember()->isChecked(), remember);
    }

    void thirdFailureEndsTheProgram()
    {
        ShopFixture shop;
        LoginWindow login(shop);
        login.login(QStringLiteral("admin"), QStringLiteral("x1"));
        login.login(QStringLiteral("admin"), QStringLiteral("x2"));
        QCOMPARE(shop.programEnd.requests, 0);
        QCOMPARE(login.window.failedLogins(), 2);
        login.login(QStringLiteral("admin"), QStringLiteral("x3"));
        QCOMPARE(shop.programEnd.requests, 1);
        QCOMPARE(shop.messages.infos.size(), 3);
    }

    void missingDatabaseKeepsTheWindowOpen()
    {
        ShopFixture shop;
        LoginWindow login(shop);
        QSignalSpy opened(&login.window, &TFIniciarS::sessionOpened);
        const QString missing = shop.folder() + QStringLiteral("no-existe.sqlite");
        login.edit("edtServer")->setText(missing);
        login.type("edtUser", QStringLiteral("admin"));
        login.type("edtPassword", QStringLiteral("admin"));
        login.click("BAceptar");
        QCOMPARE(shop.messages.errors.size(), 1);
        QVERIFY(shop.messages.errors.first().contains(missing));
        QVERIFY(login.window.isVisible());
        QCOMPARE(opened.count(), 0);
        QCOMPARE(login.window.failedLogins(), 0);
        QCOMPARE(SettingsFile::read().databasePath, missing);  // remembered all the same
    }

    void enterMovesThroughTheFields()
    {
        ShopFixture shop;
        LoginWindow login(shop);
        QSignalSpy opened(&login.window, &TFIniciarS::sessionOpened);
        login.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&login.window));
        login.edit("edtServer")->setText(shop.databasePath());
        login.edit("edtUser")->setFocus();
        QTest::keyClicks(login.edit("edtUser"), QStringLiteral("admin"));
        QTest::keyClick(login.edit("edtUser"), Qt::Key_Return);
        QVERIFY(login.edit("edtPassword")->hasFocus());
        QCOMPARE(opened.count(), 0);
        QTest::keyClicks(login.edit("edtPassword"), QStringLiteral("admin"));
        QTest::keyClick(login.edit("edtPassword"), Qt::Key_Return);
        QCOMPARE(opened.count(), 1);
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // stored: the password the stored hash answers to (letter case never counts).
        QTest::newRow("changed") << "admin"
                                 << "Nueva1"
                                 << "Nueva1"
                                 << "Clave cambiada correctamente"
                                 << "nueva1";
        QTest::newRow("current typed upper-case") << "ADMIN"
                                                  << "nueva1"
                                                  << "nueva1"
                                                  << "Clave cambiada correctamente"
                                                  << "NUEVA1";
        QTest::newRow("current wrong") << "otra"
                                       << "nueva1"
                                       << "nueva1"
                                       << "ERROR: Clave actual no Coincide"
                                       << "admin";
        QTest::newRow("repetition differs in case") << "admin"
                                                    << "nueva1"
                                                    << "NUEVA1"
                                                    << "ERROR: Clave Nueva no Coincide"
                                                    << "admin";
        QTest::newRow("field empty") << "admin"
                                     << ""
                                     << "nueva1"
                                     << "Inserte todos los datos requeridos"
                                     << "admin";
    }
    void passwordChange()
    {
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, repeated);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        ShopFixture shop;
        shop.login(QStringLiteral("admin"), QStringLiteral("admin"));
        LoginWindow change(shop, TFIniciarS::LoginModePassword);
        QCOMPARE(change.window.windowTitle(), QStringLiteral("Cambiar Clave"));
        QVERIFY(Drive::control(change.window, "PCambiarP")->isVisible());
        QVERIFY(!Drive::control(change.window, "PLogin")->isVisible());
        QCOMPARE(change.edit("EServidorC")->text(), shop.databasePath());
        QCOMPARE(change.edit("EUsuarioC")->text(), QStringLiteral("admin"));
        QVERIFY(change.edit("EUsuarioC")->isReadOnly());

        change.type("EActualC", current);
        change.type("ENuevaC", fresh);
        change.type("ERepetirC", repeated);
        change.click("BCambiarP");
        QCOMPARE(shop.messages.all, QStringList{message});
        const SqlRows admin = shop.db().query(QStringLiteral("SELECT Clave, ClaveHash FROM Usuario WHERE Login='admin'"));
        QCOMPARE(admin.text(0), QString());  // never the password itself
        QVERIFY(PasswordHash::Matches(stored, admin.text(1)));
        QCOMPARE(change.window.isVisible(), stored == QLatin1String("admin"));
        QCOMPARE(SessionState::current().UserPassword, QStringLiteral("admin"));
    }

    void secondChangeStillComparesWithTheLoginPassword()
    {
        ShopFixture shop;
        shop.login(QStringLiteral("admin"), QStringLiteral("admin"));
        const auto change = [&](const QString& current, const QString& fresh) {
            LoginWindow window(shop, TFIniciarS::LoginModePassword);
            window.type("EActualC", current);
            window.type("ENuevaC", fresh);
            window.type("ERepetirC", fresh);
            window.click("BCambiarP");
        };
        change(QStringLiteral("admin"), QStringLiteral("primera"));
        change(QStringLiteral("primera"), QStringLiteral("segunda"));
        change(QStringLiteral("admin"), QStringLiteral("tercera"));
        QCOMPARE(shop.messages.all, (QStringList{QStringLiteral("Clave cambiada correctamente"),
                                                 QStringLiteral("ERROR: Clave actual no Coincide"),
                                                 QStringLiteral("Clave cambiada correctamente")}));
        const QString stored = shop.db().query(QStringLiteral("SELECT ClaveHash FROM Usuario WHERE Login='admin'")).text(0);
        QVERIFY(PasswordHash::Matches(QStringLiteral("tercera"), stored));
        QVERIFY(!PasswordHash::Matches(QStringLiteral("segunda"), stored));
    }

    void enterMovesThroughThePasswordFields()
    {
        ShopFixture shop;
        shop.login();
        LoginWindow change(shop, TFIniciarS::LoginModePassword);
        change.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&change.window));
        change.edit("EActualC")->setFocus();
        QTest::keyClick(change.edit("EActualC"), Qt::Key_Return);
        QVERIFY(change.edit("ENuevaC")->hasFocus());
        QTest::keyClick(change.edit("ENuevaC"), Qt::Key_Return);
        QVERIFY(change.edit("ERepetirC")->hasFocus());
        QTest::keyClick(change.edit("ERepetirC"), Qt::Key_Return);
        QVERIFY(Drive::control(change.window, "BCambiarP")->hasFocus());
        QVERIFY(shop.messages.all.isEmpty());
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"

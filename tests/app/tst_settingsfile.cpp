#include "app/SettingsFile.h"
#include "app/SettingsScrambler.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QtTest>

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QFile::remove(SettingsFile::writePath());
        QFile::remove(SettingsFile::keyPath(SettingsFile::writePath()));
    }

    void tableIsOneToOne()
    {
        const QString plain = SettingsScrambler::plainColumn();
        const QString scrambled = SettingsScrambler::scrambledColumn();
        QCOMPARE(plain.size(), 70);
        QCOMPARE(scrambled.size(), 70);
        QCOMPARE(QSet<QChar>(plain.cbegin(), plain.cend()).size(), 70);
        QCOMPARE(QSet<QChar>(scrambled.cbegin(), scrambled.cend()), QSet<QChar>(plain.cbegin(), plain.cend()));
    }

    void scrambleRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("linux path") << QStringLiteral("/home/Maria/Tienda 2/dbzelto.sqlite");
        QTest::newRow("windows path") << QStringLiteral("C:\\Datos\\CVI_Zelto\\dbzelto.sqlite");
        QTest::newRow("signs") << QStringLiteral("a:b;c=d[e]{f}<g>~h!?@#$%&*()+,-._");
        QTest::newRow("accents") << QStringLiteral("ÑANDÚ ñandú Éxito");
        QTest::newRow("outside the table") << QStringLiteral("ü\"'|^`");
        QTest::newRow("empty") << QString();
    }
    void scrambleRoundTrips()
    {
        QFETCH(QString, text);
        const QString scrambled = SettingsScrambler::scramble(text);
        QCOMPARE(SettingsScrambler::unscramble(scrambled), text);
        if (text.contains(QLatin1Char('/')))
            QVERIFY(!scrambled.contains(QStringLiteral("dbzelto")));
    }

    void fileRoundTrip_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expectedUser");
        QTest::addColumn<QString>("expectedPassword");
        QTest::newRow("typed upper-case") << "CAJERO"
                                          << "ClaVe9"
                                          << "cajero"
                                          << "clave9";
        QTest::newRow("password not remembered") << "admin"
                                                 << ""
                                                 << "admin"
                                                 << "";
        QTest::newRow("signs kept") << "juan.perez"
                                    << "a-b_c:1"
                                    << "juan.perez"
                                    << "a-b_c:1";
    }
    void fileRoundTrip()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, expectedUser);
        QFETCH(QString, expectedPassword);
        const QString path = QStringLiteral("/srv/Tienda Central/dbzelto.sqlite");
        QVERIFY(!SettingsFile::exists());
        QVERIFY(SettingsFile::write({path, password, user}));
        QVERIFY(SettingsFile::exists());

        const ConnectionSettings back = SettingsFile::read();
        QCOMPARE(back.user, expectedUser);
        QCOMPARE(back.password, expectedPassword);
        // The path keeps its case: on this disk "Tienda Central" and "tienda central" differ.
        QCOMPARE(back.databasePath, path);
    }

    void fileHoldsNoClearText()
    {
        QVERIFY(
            SettingsFile::write({QStringLiteral("/srv/dbzelto.sqlite"), QStringLiteral("secreto"), QStringLiteral("admin")}));
        QSettings ini(SettingsFile::readPath(), QSettings::IniFormat);
        QCOMPARE(ini.childGroups(), QStringList{QStringLiteral("ConfigDB")});
        ini.beginGroup(QStringLiteral("ConfigDB"));
        QCOMPARE(ini.childKeys().size(), 3);
        QCOMPARE(ini.value(QStringLiteral("tormelquadry")).toString(), SettingsScrambler::scramble(QStringLiteral("ADMIN")));
        // The password is sealed with the computer's key: neither it nor its scrambled form is there.
        const QString sealed = ini.value(QStringLiteral("qentrovalis")).toString();
        QVERIFY2(sealed.startsWith(QLatin1String("s1:")), qPrintable(sealed));
        QVERIFY(!sealed.contains(SettingsScrambler::scramble(QStringLiteral("SECRETO"))));
        QVERIFY(!ini.value(QStringLiteral("vosterinpak")).toString().contains(QStringLiteral("dbzelto")));
    }

    // The settings file and its key are for the owner and the shop's group only.
    void filesAreForOwnerAndGroup()
    {
        QVERIFY(
            SettingsFile::write({QStringLiteral("/srv/dbzelto.sqlite"), QStringLiteral("secreto"), QStringLiteral("admin")}));
        QVERIFY(SettingsFile::write({QStringLiteral("/srv/dbzelto.sqlite"), QStringLiteral("otra"), QStringLiteral("admin")}));
        const auto others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFile::Permissions settings = QFileInfo(SettingsFile::writePath()).permissions();
        QVERIFY(!(settings & others));
        QVERIFY(settings & QFileDevice::WriteGroup);
        const QFile::Permissions key = QFileInfo(SettingsFile::keyPath(SettingsFile::writePath())).permissions();
        QVERIFY(!(key & others));
        QVERIFY(!(key & QFileDevice::WriteGroup));
        QCOMPARE(SettingsFile::read().password, QStringLiteral("otra"));
    }

    // Without the computer's key (the file copied to another computer) the password is gone;
    // a file of an older program still gives back its scrambled one.
    void passwordNeedsTheKey()
    {
        QVERIFY(
            SettingsFile::write({QStringLiteral("/srv/dbzelto.sqlite"), QStringLiteral("secreto"), QStringLiteral("admin")}));
        QVERIFY(QFile::remove(SettingsFile::keyPath(SettingsFile::writePath())));
        QCOMPARE(SettingsFile::read().password, QString());
        QCOMPARE(SettingsFile::read().user, QStringLiteral("admin"));

        QSettings ini(SettingsFile::writePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ConfigDB/qentrovalis"), SettingsScrambler::scramble(QStringLiteral("VIEJA")));
        ini.sync();
        QCOMPARE(SettingsFile::read().password, QStringLiteral("vieja"));
    }

    // A server's password never stays in the connection text of the file: sealed beside it when
    // the password is remembered, not kept at all otherwise.
    void serverPasswordKeptOnlyWhenRemembered_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    void serverPasswordKeptOnlyWhenRemembered()
    {
        QFETCH(bool, remember);
        const QString server = QStringLiteral("postgresql://caja:s3creta@servidor:5432/tienda");
        QVERIFY(SettingsFile::write({server, remember ? QStringLiteral("clave") : QString(), QStringLiteral("caja")}));
        QFile file(SettingsFile::writePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains("s3creta"));
        QVERIFY(!bytes.contains(SettingsScrambler::scramble(QStringLiteral("s3creta")).toUtf8()));
        QCOMPARE(SettingsFile::read().databasePath,
                 remember ? server : QStringLiteral("postgresql://caja@servidor:5432/tienda"));
    }

    void environmentNamesTheFile()
    {
        QCOMPARE(SettingsFile::writePath(), qEnvironmentVariable("CVI_SETTINGS_FILE"));
        QCOMPARE(SettingsFile::readPath(), qEnvironmentVariable("CVI_SETTINGS_FILE"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"

#include "ShopFixture.h"

#include "app/CommandLine.h"
#include "data/SchemaUpgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The program itself, run as a nightly job or a person at a terminal runs it.
namespace {

struct Run {
    int status = -1;
    QString out, err;
};

Run runProgram(const QStringList& arguments, const QString& folder)
{
    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(CVI_PROGRAM_PATH), arguments);
    Run run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        run.err = QStringLiteral("the program did not end");
        return run;
    }
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

QStringList entries(const QString& folder) { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

QByteArray hashOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Runs one statement on the file outside the program, as another tool would.
bool onFile(const QString& path, const QString& sql)
{
    const QString name = QStringLiteral("outside");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open() && QSqlQuery(db).exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

const QFile::Permissions kReadOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFile::Permissions kReadOnlyFolder =
    kReadOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

}

class TstCommandLine : public QObject {
    Q_OBJECT
private slots:
    // Every mistake in a command is refused with the usage and exit status 2, before anything is
    // read or written: a nightly job with a typo must not report success, nor start the window.
    void refusedCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const QStringList& arguments, const char* message) {
            QTest::newRow(name) << arguments << QString::fromUtf8(message);
        };
        row("misspelt tool", {"--chek", "tienda.sqlite"}, "opcion desconocida: --chek");
        row("misspelt backup", {"--bakup", "tienda.sqlite", "."}, "opcion desconocida: --bakup");
        row("unknown short option", {"-x"}, "opcion desconocida: -x");
        row("bare argument", {"tienda.sqlite"}, "no se indico ninguna herramienta");
        row("extra argument", {"--check", "tienda.sqlite", "otra.sqlite"}, "argumento de mas: otra.sqlite");
        row("missing value", {"--check"}, "falta el valor de --check");
        row("missing folder", {"--backup", "tienda.sqlite"}, "falta CARPETA");
        row("option of another tool", {"--check", "tienda.sqlite", "--demo"}, "--demo no va con --check");
        row("two tools", {"--check", "a.sqlite", "--backup", "b.sqlite", "."}, "una sola herramienta");
        row("option twice", {"--simulate", "t.sqlite", "--days", "2", "--days", "3"}, "--days se dio mas de una vez");
        row("days past 32 bits", {"--create-database", "nueva.sqlite", "--demo", "--days", "4294967297"},
            "--days debe ser un numero entero de 0 a");
        row("negative days", {"--create-database", "nueva.sqlite", "--demo", "--days", "-1"}, "--days debe ser");
        row("days without demo", {"--create-database", "nueva.sqlite", "--days", "3"}, "--days solo va con --demo");
        row("simulated days past 32 bits", {"--simulate", "t.sqlite", "--days", "4294967297"}, "--days debe ser");
        row("zero simulated days", {"--simulate", "t.sqlite", "--days", "0"}, "--days debe ser");
        row("sales not a number", {"--simulate", "t.sqlite", "--sales-per-day", "1e3"}, "--sales-per-day debe ser");
        row("seed with a sign", {"--simulate", "t.sqlite", "--seed", "+5"}, "--seed debe ser");
        row("day that does not exist", {"--simulate", "t.sqlite", "--from", "2026-02-30"}, "--from debe ser");
        row("day with a tail", {"--simulate", "t.sqlite", "--from", "2026-02-10x"}, "--from debe ser");
        row("five-digit year", {"--simulate", "t.sqlite", "--from", "10000-01-01"}, "--from debe ser");
        row("run past the last year", {"--simulate", "t.sqlite", "--from", "9999-12-31", "--days", "2"}, "--from debe ser");
        row("memory database", {"--create-database", ":memory:"}, "no es un nombre de archivo");
        row("address with options", {"--create-database", "file:nueva.sqlite?mode=memory"}, "no es un nombre de archivo");
        row("empty name", {"--create-database", ""}, "falta ARCHIVO");
    }
    void refusedCommands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const Run run = runProgram(arguments, folder.path());
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("Uso: cvi-zelto")), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(entries(folder.path()), QStringList());
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("answer");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << QStringLiteral("Estado de salida");
        QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << QStringLiteral("--import-products");
        QTest::newRow("version") << QStringList{QStringLiteral("--version")}
                                 << QStringLiteral("cvi-zelto " CVI_PROGRAM_VERSION);
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, answer);
        QTemporaryDir folder;
        const Run run = runProgram(arguments, folder.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(answer), qPrintable(run.out));
    }

    // The help names every tool and every option it takes.
    void helpNamesEveryOption()
    {
        QTemporaryDir folder;
        const Run run = runProgram({QStringLiteral("--help")}, folder.path());
        for (const char* option : {"--create-database", "--demo", "--days", "--nit", "--name", "--simulate",
                                   "--sales-per-day", "--from", "--seed", "--check", "--certify", "--migrate", "--backup",
                                   "--restore", "--import-products", "--version", "PGPASSWORD"})
            QVERIFY2(run.out.contains(QLatin1String(option)), option);
    }

    // A case file must be a plain file: a device or a folder is refused as unreadable.
    void certifyReadsOnlyPlainFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("device") << QStringLiteral("/dev/null");
        QTest::newRow("folder") << QStringLiteral(".");
    }
    void certifyReadsOnlyPlainFiles()
    {
        QFETCH(QString, path);
        QTemporaryDir folder;
        const Run run = runProgram({QStringLiteral("--certify"), path}, folder.path());
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QLatin1String("no es un archivo comun")), qPrintable(run.err));
    }

    // Each trouble a shop file can have is told apart, with its own words and exit status, and
    // the file is left as it was.
    void troubledShops_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* trouble, const char* tool, int status, const char* message) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(trouble), QLatin1String(tool))))
                << QString::fromLatin1(trouble) << QString::fromLatin1(tool) << status << QString::fromLatin1(message);
        };
        row("missing", "--check", 3, "No se encuentra el archivo");
        row("text", "--check", 3, "no es una base de datos del sistema");
        row("text", "--backup", 3, "no es una base de datos del sistema");
        row("empty", "--simulate", 3, "no es una base de datos del sistema");
        row("truncated", "--check", 5, "esta danada: el archivo esta cortado");
        row("truncated", "--backup", 5, "esta danada");
        row("truncated", "--simulate", 5, "esta danada");
        row("overwritten", "--backup", 5, "esta danada");
        row("locked", "--check", 4, "ocupada por otro programa");
        row("locked", "--backup", 4, "ocupada por otro programa");
        row("newer", "--check", 7, "version mas reciente");
        row("newer", "--backup", 7, "version mas reciente");
        row("read-only", "--simulate", 6, "solo lectura");
        row("read-only", "--import-products", 6, "solo lectura");
    }
    void troubledShops()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, tool);
        QFETCH(int, status);
        QFETCH(QString, message);
        ShopFixture shop(true, ShopFixture::Place::File);
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        shop.db().close();
        const QString inner = shop.folder() + QStringLiteral("tienda");
        QVERIFY(QDir().mkpath(inner + QStringLiteral("/copias")));
        const QString path = inner + QStringLiteral("/dbzelto.sqlite");
        QFile list(shop.folder() + QStringLiteral("lista.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Producto;Precio\nAZUCAR;5\n");
        list.close();
        if (trouble != QLatin1String("missing"))
            QVERIFY(QFile::copy(shop.databasePath(), path));
        QFile file(path);
        QSqlDatabase holder;
        if (trouble == QLatin1String("text") || trouble == QLatin1String("empty")) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (trouble == QLatin1String("text"))
                file.write("IdProducto;Producto\n");
            file.close();
        } else if (trouble == QLatin1String("truncated")) {
            QVERIFY(file.resize(file.size() / 2));
        } else if (trouble == QLatin1String("overwritten")) {
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(file.size() / 2));
            file.write(QByteArray(file.size() / 2, '\x5a'));
            file.close();
        } else if (trouble == QLatin1String("newer")) {
            QVERIFY(onFile(path, QStringLiteral("PRAGMA user_version = %1").arg(SchemaUpgrade::currentPlan().version + 1)));
        } else if (trouble == QLatin1String("read-only")) {
            QVERIFY(file.setPermissions(kReadOnlyFile));
            QVERIFY(QFile::setPermissions(inner, kReadOnlyFolder));
        }
        const QByteArray before = hashOf(path);
        const QStringList beforeEntries = entries(inner);
        if (trouble == QLatin1String("locked")) {
            // Another program holds the shop with an exclusive lock while the tool runs.
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(path);
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            QVERIFY(hold.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
            QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(hold.exec(QStringLiteral("UPDATE Codigos SET Parametro1 = Parametro1")));
        }

        QStringList arguments{tool, path};
        if (tool == QLatin1String("--backup"))
            arguments << inner + QStringLiteral("/copias");
        if (tool == QLatin1String("--import-products"))
            arguments = QStringList{tool, shop.folder() + QStringLiteral("lista.csv"), path};
        const Run run = runProgram(arguments, shop.folder());
        if (holder.isValid()) {
            holder.close();
            holder = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        }
        QFile::setPermissions(inner, kReadOnlyFolder | QFileDevice::WriteOwner);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.status, status);
        QCOMPARE(hashOf(path), before);
        QCOMPARE(entries(inner), beforeEntries);
        QCOMPARE(entries(inner + QStringLiteral("/copias")), QStringList());
    }

    // A shop on read-only media is read through a read-only connection: checked and copied, with
    // nothing written beside it.
    void readOnlyShopIsReadAsItIs_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("check") << QStringLiteral("--check");
        QTest::newRow("backup") << QStringLiteral("--backup");
    }
    void readOnlyShopIsReadAsItIs()
    {
        QFETCH(QString, tool);
        ShopFixture shop(true, ShopFixture::Place::File);
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        shop.db().close();
        const QString media = shop.folder() + QStringLiteral("cd");
        const QString copies = shop.folder() + QStringLiteral("copias");
        QVERIFY(QDir().mkpath(media));
        QVERIFY(QDir().mkpath(copies));
        const QString path = media + QStringLiteral("/dbzelto.sqlite");
        QVERIFY(QFile::copy(shop.databasePath(), path));
        QVERIFY(QFile::setPermissions(path, kReadOnlyFile));
        QVERIFY(QFile::setPermissions(media, kReadOnlyFolder));
        const QByteArray before = hashOf(path);

        QStringList arguments{tool, path};
        if (tool == QLatin1String("--backup"))
            arguments << copies;
        const Run run = runProgram(arguments, shop.folder());
        QFile::setPermissions(media, kReadOnlyFolder | QFileDevice::WriteOwner);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(entries(media), QStringList{QStringLiteral("dbzelto.sqlite")});
        QCOMPARE(hashOf(path), before);
        QCOMPARE(entries(copies).size(), tool == QLatin1String("--backup") ? 1 : 0);
    }

    // A check only reads: the shop's file keeps its bytes and no log companion file is left.
    void checkLeavesTheFileAsItWas()
    {
        ShopFixture shop(true, ShopFixture::Place::File);
        QVERIFY2(shop.ok(), qPrintable(shop.error()));
        shop.db().close();
        const QStringList before = entries(shop.folder());
        const QByteArray bytes = hashOf(shop.databasePath());
        const Run run = runProgram({QStringLiteral("--check"), shop.databasePath()}, shop.folder());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.endsWith(QLatin1String("0 problems\n")), qPrintable(run.out));
        QCOMPARE(entries(shop.folder()), before);
        QCOMPARE(hashOf(shop.databasePath()), bytes);
    }

    // A server's password given on the command line leaves the process's arguments (what `ps`
    // shows) once read, and no message repeats it. The server here accepts and never answers,
    // so the program waits while its arguments are read.
    void serverPasswordLeavesTheArguments()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString secret = QStringLiteral("s3creta");
        const QString server = QStringLiteral("postgresql://caja:%1@127.0.0.1:%2/tienda").arg(secret).arg(silent.serverPort());
        QProcess program;
        program.start(QStringLiteral(CVI_PROGRAM_PATH), {QStringLiteral("--check"), server});
        QVERIFY(program.waitForStarted());
        QVERIFY(silent.waitForNewConnection(30000));
        QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(program.processId()));
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        const QByteArray shown = arguments.readAll();
        QVERIFY2(!shown.contains(secret.toUtf8()), shown.constData());
        QVERIFY2(shown.contains("postgresql://caja:****@127.0.0.1"), shown.constData());
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 3);
        const QByteArray said = program.readAllStandardOutput() + program.readAllStandardError();
        QVERIFY2(!said.contains(secret.toUtf8()), said.constData());
    }

    // Qt's own window options still start the window program.
    void windowOptionsAreNoTool()
    {
        QVERIFY(!IsCommandLineRequest({QStringLiteral("cvi-zelto")}));
        QVERIFY(!IsCommandLineRequest({QStringLiteral("cvi-zelto"), QStringLiteral("-platform"), QStringLiteral("offscreen")}));
        QVERIFY(IsCommandLineRequest({QStringLiteral("cvi-zelto"), QStringLiteral("--chek")}));
        QVERIFY(IsCommandLineRequest({QStringLiteral("cvi-zelto"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                      QStringLiteral("extra")}));
    }
};

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"

#include "app/CommandLine.h"

#include "app/ConsistencyCheck.h"
#include "app/ShopSimulator.h"
#include "data/ClockSeam.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseError.h"
#include "data/EngineConnection.h"
#include "data/Formats.h"
#include "data/UDataModule.h"
#include "data/ShopBackup.h"
#include "data/ShopRestore.h"
#include "data/ShopTransfer.h"
#include "masterdata/ProductImport.h"
#include "tax/CertificationRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {

QString optionValue(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

// The two values that follow an option, when both are there and neither is another option.
bool optionPair(const QStringList& args, const QString& name, QString* first, QString* second)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 2 >= args.size())
        return false;
    *first = args.at(at + 1);
    *second = args.at(at + 2);
    return !first->startsWith(QLatin1String("--")) && !second->startsWith(QLatin1String("--"));
}

constexpr int kDemoHistoryDays = 30;
constexpr int kDemoSalesPerDay = 40;
constexpr quint64 kDemoSeed = 20;

// A whole number given after `name`; `fallback` when the option is absent. False when the value
// is missing or not a number of at least `least`.
bool numberOption(const QStringList& args, const QString& name, qint64 least, qint64 fallback, qint64* value)
{
    if (!args.contains(name)) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    *value = optionValue(args, name).toLongLong(&ok);
    return ok && *value >= least;
}

// Runs the simulation on the file; prints the progress on `err` (when `showProgress`), the summary
// on `out`. Returns the exit status.
int runSimulation(const QString& path, const SimulationOptions& options, QTextStream& out, QTextStream& err,
                  bool showProgress = true)
{
    TDataModule1& db = TDataModule1::instance();
    if (const QString error = db.open(path); !error.isEmpty()) {
        err << error << "\n";
        return 2;
    }
    SimulationSummary summary;
    int status = 0;
    try {
        const QString refusal = ShopSimulator::Run(options, &summary, [&](const QString& line) {
            if (!showProgress)
                return;
            err << line << "\n";
            err.flush();
        });
        if (!refusal.isEmpty()) {
            err << refusal << "\n";
            status = 1;
        }
    } catch (const DatabaseError& e) {
        err << "La simulacion se detuvo: " << e.text() << "\n";
        status = 1;
    }
    db.close();
    if (summary.days > 0 || status == 0)
        out << summary.line() << "\n";
    return status;
}

// The last days before today, so the newcomer finds figures everywhere and opens today's session
// himself.
int addDemoHistory(const QString& path, int days, QTextStream& out, QTextStream& err)
{
    SimulationOptions options;
    options.days = days;
    options.salesPerDay = kDemoSalesPerDay;
    options.seed = kDemoSeed;
    options.from = ClockSeam::current().today().addDays(-days);
    return runSimulation(path, options, out, err, false);
}

int createDatabase(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString path = optionValue(args, QStringLiteral("--create-database"));
    if (path.isEmpty() || path.startsWith(QLatin1String("--"))) {
        err << "Uso: cvi-zelto --create-database ARCHIVO|postgresql://... [--demo [--days N]] [--nit NIT] "
               "[--name RAZON_SOCIAL]\n";
        return 2;
    }
    NewDatabaseOptions options;
    options.demo = args.contains(QStringLiteral("--demo"));
    options.waitingOrders = options.demo;
    if (const QString nit = optionValue(args, QStringLiteral("--nit")); !nit.isEmpty())
        options.taxpayerNit = nit;
    if (const QString name = optionValue(args, QStringLiteral("--name")); !name.isEmpty())
        options.taxpayerName = name;
    if (options.demo && !args.contains(QStringLiteral("--name")))
        options.taxpayerName = QStringLiteral("COMERCIAL LA ESQUINA");

    qint64 days = 0;
    if (options.demo && !numberOption(args, QStringLiteral("--days"), 0, kDemoHistoryDays, &days)) {
        err << "Uso: cvi-zelto --create-database ARCHIVO --demo --days N (N dias de historia, 0 o mas)\n";
        return 2;
    }

    const QString error = DatabaseCreator::create(path, options);
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    // A demo shop file whose history could not be made is not left behind half made.
    if (days > 0 && addDemoHistory(path, int(days), out, err) != 0) {
        if (EngineConnection::engineOf(path) == EngineKind::SQLite)
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(path + QLatin1String(suffix));
        err << "No se pudo preparar la historia de la tienda de demostracion\n";
        return 1;
    }
    out << "Base de datos creada: " << EngineConnection::displayName(path) << "\n";
    return 0;
}

int simulate(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString path = optionValue(args, QStringLiteral("--simulate"));
    qint64 days = 0, perDay = 0, seed = 0;
    SimulationOptions options;
    const bool numbers = numberOption(args, QStringLiteral("--days"), 1, options.days, &days)
        && numberOption(args, QStringLiteral("--sales-per-day"), 0, options.salesPerDay, &perDay)
        && numberOption(args, QStringLiteral("--seed"), 0, qint64(options.seed), &seed);
    const bool fromGiven = args.contains(QStringLiteral("--from"));
    options.from = fromGiven ? Formats::ParseIsoDate(optionValue(args, QStringLiteral("--from"))) : QDate();
    if (path.isEmpty() || path.startsWith(QLatin1String("--")) || !numbers || (fromGiven && !options.from.isValid())) {
        err << "Uso: cvi-zelto --simulate ARCHIVO [--days N] [--sales-per-day M] [--from AAAA-MM-DD] [--seed S]\n";
        return 2;
    }
    options.days = int(days);
    options.salesPerDay = int(perDay);
    options.seed = quint64(seed);
    return runSimulation(path, options, out, err);
}

// Every broken rule on its own line, then the count; exit 0 only with none, 2 when the file could
// not be checked at all.
int check(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString path = optionValue(args, QStringLiteral("--check"));
    if (path.isEmpty() || path.startsWith(QLatin1String("--"))) {
        err << "Uso: cvi-zelto --check ARCHIVO\n";
        return 2;
    }
    const ConsistencyCheck::Outcome outcome = ConsistencyCheck::Run(path);
    if (!outcome.failure.isEmpty()) {
        err << outcome.failure << "\n";
        return 2;
    }
    for (const ConsistencyCheck::Problem& problem : outcome.problems)
        out << problem.line() << "\n";
    out << outcome.problems.size() << " problems\n";
    return outcome.problems.isEmpty() ? 0 : 1;
}

// Moves a shop file onto a server: every table into the empty database the connection text
// names, in one transaction, then counts, sums and counters compared; any difference undoes it.
// The file is only read.
int migrate(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const qsizetype at = args.indexOf(QStringLiteral("--migrate"));
    const QString file = at + 1 < args.size() ? args.at(at + 1) : QString();
    const QString server = at + 2 < args.size() ? args.at(at + 2) : QString();
    if (file.isEmpty() || file.startsWith(QLatin1String("--")) || EngineConnection::engineOf(server) != EngineKind::PostgreSQL) {
        err << "Uso: cvi-zelto --migrate ARCHIVO postgresql://usuario[:clave]@servidor[:puerto]/basededatos\n";
        return 2;
    }
    if (!QFileInfo(file).isFile()) {
        err << "No se encuentra el archivo de base de datos: " << file << "\n";
        return 1;
    }
    const QString source = QStringLiteral("cvi-zelto-migrate-source"), target = QStringLiteral("cvi-zelto-migrate-target");
    QString error = EngineConnection::open(file, source, EngineConnection::kLockWaitMs, true);
    if (error.isEmpty())
        error = EngineConnection::open(server, target);
    int status = 1;
    if (error.isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        ShopTransfer transfer({QSqlDatabase::database(source, false), EngineKind::SQLite},
                              {QSqlDatabase::database(target, false), EngineKind::PostgreSQL});
        error = transfer.run();
        for (const QString& line : transfer.report())
            out << line << "\n";
        if (error.isEmpty()) {
            out << "Tienda copiada a " << EngineConnection::displayName(server) << ": " << transfer.rowsCopied()
                << " filas en " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s; filas, sumas y contadores "
                << "coinciden. El archivo no se modifico.\n";
            status = 0;
        }
    }
    EngineConnection::remove(source);
    EngineConnection::remove(target);
    if (!error.isEmpty())
        err << error << "\n";
    return status;
}

// Exit status 0 only when every case of the file reproduced; a file without cases proves nothing.
int certify(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString path = optionValue(args, QStringLiteral("--certify"));
    if (path.isEmpty() || path.startsWith(QLatin1String("--"))) {
        err << "Uso: cvi-zelto --certify ARCHIVO\n";
        return 2;
    }
    CertificationRun::Counts counts;
    if (!CertificationRun::runFile(path, out, err, &counts))
        return 2;
    if (counts.passed + counts.failed == 0) {
        err << "El archivo no contiene casos: " << path << "\n";
        return 1;
    }
    return counts.failed == 0 ? 0 : 1;
}

// A checked copy for a nightly job; the folder keeps the newest copies only.
int backup(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString file, folder;
    if (!optionPair(args, QStringLiteral("--backup"), &file, &folder)) {
        err << "Uso: cvi-zelto --backup ARCHIVO CARPETA\n";
        return 2;
    }
    const ShopBackup::Outcome outcome = ShopBackup::FromFile(file, folder);
    if (!outcome.notice.isEmpty()) {
        err << outcome.notice << "\n";
        return 1;
    }
    if (!outcome.failure.isEmpty()) {
        err << outcome.failure << "\n";
        return 1;
    }
    out << "Copia de seguridad revisada: " << QDir::toNativeSeparators(outcome.copyPath) << "\n";
    return 0;
}

int restore(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString copy, file;
    if (!optionPair(args, QStringLiteral("--restore"), &copy, &file)) {
        err << "Uso: cvi-zelto --restore COPIA ARCHIVO\n";
        return 2;
    }
    if (const QString refusal = ShopRestore::Restore(copy, file); !refusal.isEmpty()) {
        err << refusal << "\n";
        return 1;
    }
    out << "Base de datos restaurada: " << QDir::toNativeSeparators(file) << "\n";
    return 0;
}

// The user the products are recorded under: the computer's user, as no one logs in here.
QString commandLineUser()
{
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")).toLower().left(15);
    return user.isEmpty() ? QStringLiteral("cvi-zelto") : user;
}

// A product list from a spreadsheet into a shop: every row or none. Exit 0 when stored, 1 when
// some row is bad (each named on the error stream with its line), 2 when the file or the shop
// cannot be read.
int importProducts(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString file, shop;
    if (!optionPair(args, QStringLiteral("--import-products"), &file, &shop)) {
        err << "Uso: cvi-zelto --import-products ARCHIVO.csv|ARCHIVO.xlsx TIENDA\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    ImportTable table;
    if (const QString error = ImportTable::Read(file, &table); !error.isEmpty()) {
        err << error << "\n";
        return 2;
    }
    TDataModule1& db = TDataModule1::instance();
    if (const QString error = db.open(shop); !error.isEmpty()) {
        err << error << "\n";
        return 2;
    }
    int status = 0;
    try {
        const ProductImport::Outcome outcome = ProductImport::Import(table, ImportColumns::Guess(table.titles), commandLineUser());
        for (const QString& line : outcome.report())
            (outcome.written ? out : err) << line << "\n";
        if (outcome.written)
            out << "Tiempo: " << QString::number(timer.elapsed() / 1000.0, 'f', 2) << " s\n";
        status = outcome.written ? 0 : 1;
    } catch (const DatabaseError& e) {
        err << "No se importo ningun producto: " << e.text() << "\n";
        status = 1;
    }
    db.close();
    return status;
}

}

bool IsCommandLineRequest(const QStringList& arguments)
{
    for (const char* tool : {"--create-database", "--certify", "--backup", "--restore", "--migrate", "--simulate", "--check",
                             "--import-products"})
        if (arguments.contains(QLatin1String(tool)))
            return true;
    return false;
}

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.contains(QStringLiteral("--create-database")))
        return createDatabase(arguments, out, err);
    if (arguments.contains(QStringLiteral("--certify")))
        return certify(arguments, out, err);
    if (arguments.contains(QStringLiteral("--migrate")))
        return migrate(arguments, out, err);
    if (arguments.contains(QStringLiteral("--backup")))
        return backup(arguments, out, err);
    if (arguments.contains(QStringLiteral("--restore")))
        return restore(arguments, out, err);
    if (arguments.contains(QStringLiteral("--simulate")))
        return simulate(arguments, out, err);
    if (arguments.contains(QStringLiteral("--check")))
        return check(arguments, out, err);
    if (arguments.contains(QStringLiteral("--import-products")))
        return importProducts(arguments, out, err);
    err << "Opcion desconocida\n";
    return 2;
}

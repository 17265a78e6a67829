// The program's own start and everyday actions on a large account, measured
// the way a user meets them: a process of its own started on the document,
// the account window driven by mouse and key events on the offscreen
// platform, each action timed until the window has painted its result.
// Beside them, the floor: reading the file's bytes and counting its lines
// in a process of its own. Every figure is also given as a ratio to it.
//
//   program_timing make FILE OPERATIONS   writes a synthetic account document
//   program_timing run FILE [RUNS]        measures RUNS times (default 5) and
//                                         prints the medians as a table
// (floor FILE, and the program started on FILE, are the two child processes
// of a run).
#include "ProgramChild.h"
#include "account-windows/Fenetre1.h"
#include "document/DocumentWriter.h"
#include "ledger/Account.h"
#include "support/SyntheticLedger.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using ProgramChild::median;
using ProgramChild::monotonicNs;

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int make(const QString &path, int operations)
{
    QCoreApplication::setApplicationName(QStringLiteral("Tallivor"));
    Account account;
    SyntheticLedger::load(account, operations);
    SyntheticLedger::addAutomaticOperations(account);
    const QDate today = QDate::currentDate();
    // Written up to this month: opening asks nothing.
    account.gDateAuto = today.year() * 100 + today.month();
    account.windowWidth = 900;
    account.windowHeight = 600;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(DocumentWriter::wholeDocument(account)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s: %d operations, %lld bytes\n", qPrintable(path), operations, qint64(file.size()));
    return 0;
}

// The floor: the file's bytes read into memory, its lines counted.
int floorChild(const char *path)
{
    const qint64 start = monotonicNs();
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0)
        return 1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    std::unique_ptr<char[]> bytes(new char[size_t(size)]);
    off_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.get() + done, size_t(size - done));
        if (got <= 0)
            return 1;
        done += got;
    }
    ::close(fd);
    qint64 lines = 0;
    const char *at = bytes.get();
    const char *end = at + size;
    while (const void *found = std::memchr(at, '\n', size_t(end - at))) {
        ++lines;
        at = static_cast<const char *>(found) + 1;
    }
    const qint64 elapsed = monotonicNs() - start;
    std::printf("floor %lld lines %lld\n", elapsed, lines);
    return 0;
}

// Runs what is queued, painting included.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

double msSince(qint64 start)
{
    return double(monotonicNs() - start) / 1e6;
}

// The account window's actions, each timed until its result is painted.
void act(Fenetre1 *window)
{
    QTableView *list = window->ListOperation();
    std::printf("rest_kb %lld\n", statusKb("VmRSS"));

    // A click on the Description header.
    QHeaderView *header = list->horizontalHeader();
    const QPoint description(header->sectionViewportPosition(3) + header->sectionSize(3) / 2,
                             header->height() / 2);
    for (int i = 0; i < 2; ++i) {
        const qint64 start = monotonicNs();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, description);
        settle();
        std::printf("sort %.3f\n", msSince(start));
    }

    // One key in the search field, for a text that no row holds.
    QLineEdit *search = window->SearchField1();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("nowher"));
    settle();
    for (const char key : {'e', 'x', 'y'}) {
        const qint64 start = monotonicNs();
        QTest::keyClick(search, key);
        settle();
        std::printf("search %.3f\n", msSince(start));
    }

    // A double-click in the pointing column of a row in view.
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    const QPoint mark(list->columnViewportPosition(0) + list->columnWidth(0) / 2, rowHeight * 3 + rowHeight / 2);
    for (int i = 0; i < 4; ++i) {
        const qint64 start = monotonicNs();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, mark);
        settle();
        std::printf("point %.3f\n", msSince(start));
        QTest::qWait(300); // apart, so the next click is not a triple one
    }

    // File > Save, by its shortcut.
    const QString path = window->account()->myFile;
    const QDateTime before = QFileInfo(path).lastModified();
    window->activateWindow();
    settle();
    const qint64 start = monotonicNs();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    settle();
    const double saving = msSince(start);
    if (QFileInfo(path).lastModified() == before && window->account()->bmodif()) {
        std::fprintf(stderr, "the shortcut did not save\n");
        return;
    }
    std::printf("save %.3f\n", saving);
    std::printf("peak_kb %lld\n", statusKb("VmHWM"));
}

// The program as it starts (main, then Main), the measurements queued to
// run once the document named on the command line is open.
int windowChild(int argc, char **argv)
{
    return ProgramChild::serve(argc, argv, [](Fenetre1 *window) {
        PaintWatch watch;
        window->ListOperation()->viewport()->installEventFilter(&watch);
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("ready %lld\n", monotonicNs());
        std::fflush(stdout);
        window->ListOperation()->viewport()->removeEventFilter(&watch);
        settle();
        act(window);
    });
}

// Runs a child and collects its "name value" lines; start is when it began.
std::multimap<std::string, double> runChild(const QString &executable, const QStringList &arguments,
                                            const QString &folder, qint64 &start, bool asProgram = false)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    if (asProgram)
        environment.insert(QStringLiteral("TALLIVOR_TIMING_PROGRAM"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start = monotonicNs();
    child.start(executable, arguments);
    child.waitForFinished(600000);
    std::multimap<std::string, double> values;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 2)
            values.emplace(parts.at(0).toStdString(), parts.at(1).toDouble());
    }
    return values;
}

int run(const QString &path, int runs)
{
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("ledger.tvr"));
    std::map<std::string, std::vector<double>> samples;
    for (int i = 0; i < runs; ++i) {
        // A fresh copy each time: the previous run saved over it.
        QFile::remove(copy);
        QFile::copy(path, copy);
        qint64 start = 0;
        const auto floor = runChild(self, {QStringLiteral("floor"), copy}, folder.path(), start);
        if (floor.count("floor"))
            samples["floor"].push_back(floor.find("floor")->second / 1e6);
        const auto window = runChild(self, {copy}, folder.path(), start, true);
        if (window.count("ready"))
            samples["ready"].push_back((window.find("ready")->second - double(start)) / 1e6);
        for (const char *name : {"sort", "search", "point", "save", "rest_kb", "peak_kb"}) {
            auto [first, last] = window.equal_range(name);
            for (auto it = first; it != last; ++it)
                samples[name].push_back(it->second);
        }
    }
    const double floorMs = median(samples["floor"]);
    const double fileMb = double(QFileInfo(path).size()) / 1e6;
    std::printf("file %.1f MB, %d runs, floor (read + count lines) %.1f ms\n\n", fileMb, runs, floorMs);
    std::printf("| Action | Median | Floor ratio |\n|---|---|---|\n");
    const struct { const char *key; const char *label; } actions[] = {
        {"ready", "Start to window ready, document read"},
        {"sort", "Click the Description header (sort)"},
        {"search", "One key in the search field, no match"},
        {"point", "Double-click in the pointing column"},
        {"save", "File > Save"},
    };
    for (const auto &action : actions) {
        const double ms = median(samples[action.key]);
        std::printf("| %s | %.1f ms | %.2fx |\n", action.label, ms, ms / floorMs);
    }
    const double rest = median(samples["rest_kb"]) / 1024;
    const double peak = median(samples["peak_kb"]) / 1024;
    std::printf("| Memory at rest after opening | %.0f MB | %.2fx the file |\n", rest, rest * 1.048576 / fileMb);
    std::printf("| Peak memory after a save | %.0f MB | %.2fx the file |\n", peak, peak * 1.048576 / fileMb);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The program itself, started on the document by a run.
    if (qEnvironmentVariableIsSet("TALLIVOR_TIMING_PROGRAM"))
        return windowChild(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "floor" && argc > 2)
        return floorChild(argv[2]);
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (mode == "make" && argc > 3)
        return make(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (mode == "run" && argc > 2)
        return run(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 5);
    std::fprintf(stderr, "usage: %s make FILE OPERATIONS | run FILE [RUNS]\n", argv[0]);
    return 2;
}

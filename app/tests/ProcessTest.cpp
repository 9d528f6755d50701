// The program as processes: a second start against a running client, a start
// after the first was killed, and crashes that end in a dump and status 254.
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sanitizers would take the fault signals for themselves; the program's
// own handler is what is tested.
const char* const SanitizerOptions =
    "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0";

// Runs the programs with a runtime folder and a working folder that belong to one test, so locks
// and dumps of other tests or of a real session cannot mix in. Start launches a process, AwaitLine
// follows its output and Finish collects its status.
class ProgramProcess : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function; the calling test goes on.
    void Start(QProcess& process, const QString& program, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const QString asan = environment.value("ASAN_OPTIONS");
        // The fixed options come last because the sanitizer lets a later setting override an
        // earlier one; options already in the environment are otherwise kept.
        environment.insert("ASAN_OPTIONS", (asan.isEmpty() ? "" : asan + ":") + SanitizerOptions);
        environment.insert("UBSAN_OPTIONS", "print_stacktrace=1");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_work.path());
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(5000)) << program.toStdString();
    }
    // Waits for the line on the process's output.
    static bool AwaitLine(QProcess& process, const QByteArray& line, int ms = 5000) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            // Lines that do not match are read and dropped, so a later call cannot find them; wait
            // for lines in the order they are printed.
            if (process.canReadLine() && process.readLine().trimmed() == line)
                return true;
            // Waits only when no whole line is buffered. Otherwise each buffered line could cost
            // up to 50 ms although it is ready to be read.
            if (!process.canReadLine())
                process.waitForReadyRead(50);
        }
        return false;
    }
    // The exit status as the shell sees it; -1 when it did not end in time.
    static int Finish(QProcess& process, int ms = 10000) {
        if (!process.waitForFinished(ms)) {
            process.kill();
            process.waitForFinished(1000);
            return -1;
        }
        // Death by a signal gives a flat 128, so a test that expects 254 also proves that the
        // process exited by itself.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128;
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_work;
};

TEST_F(ProgramProcess, SecondStartAsksTheFirstAndEnds) {
    QProcess first;
    Start(first, APP_PEER, {"guard", m_runtime.path()});
    ASSERT_TRUE(AwaitLine(first, "ready"));

    QProcess second;
    // Started before the launch, so the second includes starting the process.
    QDeadlineTimer oneSecond(1000);
    Start(second, CLIENT_PROGRAM, {});
    EXPECT_EQ(Finish(second, 5000), 2);
    EXPECT_FALSE(oneSecond.hasExpired()) << "the second start took over a second";
    EXPECT_TRUE(AwaitLine(first, "activated"));

    first.kill(); // SIGKILL: no chance to let go of anything
    first.waitForFinished(5000);
    QProcess third;
    // Uses the same folder as the killed process, otherwise the lock would not be put to the test.
    Start(third, APP_PEER, {"guard", m_runtime.path()});
    EXPECT_TRUE(AwaitLine(third, "ready")) << "a killed client's lock stayed taken";
    third.kill();
    third.waitForFinished(5000);
}

TEST_F(ProgramProcess, CrashesEndInADumpAndStatus254) {
    for (const char* mode : {"fault", "throw", "thread-fault"}) {
        SCOPED_TRACE(mode);
        QDir work(m_work.path());
        // The modes share one working folder; without this the count of one dump would fail from
        // the second mode on.
        for (const QString& old : work.entryList({"DUMP-*.dmp"}))
            work.remove(old);
        QProcess crashing;
        Start(crashing, APP_PEER, {mode});
        // Read before Finish, since QProcess gives 0 once the process has ended.
        const qint64 pid = crashing.processId();
        EXPECT_EQ(Finish(crashing), 254);
        const QStringList dumps = work.entryList({"DUMP-*.dmp"});
        // Has to be an ASSERT, as dumps[0] is read next; the same goes for the count of name
        // parts.
        ASSERT_EQ(dumps.size(), 1);
        const QStringList nameParts = dumps[0].split('-');
        ASSERT_EQ(nameParts.size(), 5);
        EXPECT_EQ(nameParts[1].toLongLong(), pid);
        EXPECT_EQ(nameParts[3].size(), 8); // YYYYMMDD
        QFile file(work.filePath(dumps[0]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString dump = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(dump.contains("\nbacktrace:\n")) << dump.left(400).toStdString();
        EXPECT_TRUE(dump.contains("app_peer(")) << "the frames name the program";
        EXPECT_TRUE(dump.contains("\nmemory map:\n"));
        // On Linux the main thread's id equals the process id. The thread id in the dump and the
        // third part of its name must therefore match the pid for "fault" and "throw", and differ
        // from it for "thread-fault".
        const bool isThread = std::string(mode) == "thread-fault";
        EXPECT_EQ(dump.contains("thread: " + QString::number(pid) + "\n"), !isThread)
            << "the dump names the thread that faulted";
        EXPECT_EQ(nameParts[2] == QString::number(pid), !isThread);
        // An uncaught throw has no faulting access, so its dump must name neither SIGSEGV nor a
        // fault address.
        const bool isSignal = std::string(mode) != "throw";
        EXPECT_EQ(dump.contains("signal: 11 (SIGSEGV)"), isSignal);
        EXPECT_EQ(dump.contains("fault address: 0x0000000000000010"), isSignal);
    }
}

TEST_F(ProgramProcess, CrashWithoutADumpStillEndsWith254) {
    QProcess crashing;
    Start(crashing, APP_PEER, {"fault-without-folder"});
    EXPECT_EQ(Finish(crashing), 254);
}

} // namespace

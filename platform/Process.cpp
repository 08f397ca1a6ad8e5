/*
 * Runs another program without a shell and waits for it to end, and splits a command line into
 * arguments the way a shell quotes them. RunAndWait encodes the arguments into a null-terminated
 * argv. It starts the program with posix_spawnp, using two RAII helpers that reset signal handling
 * and attach standard input to /dev/null, then blocks in waitpid. SplitCommandLine is a separate
 * character-by-character state machine whose output can be passed to RunAndWait; e.g. cp 'my file'
 * "x y" gives cp, my file and x y.
 */
#include "platform/Process.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

// Passed to the spawn so the child inherits this process's environment.
extern char** environ;

namespace {

// Spawn attributes: default signal handling and an empty signal mask in the child, whatever
// this process ignores or blocks.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_attr);
        sigset_t defaults;
        sigemptyset(&defaults);
        // A signal ignored here would stay ignored across exec; listing it in the defaults set
        // restores its default action in the child.
        for (int sig : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2})
            sigaddset(&defaults, sig);
        posix_spawnattr_setsigdefault(&m_attr, &defaults);
        sigset_t mask;
        sigemptyset(&mask);
        posix_spawnattr_setsigmask(&m_attr, &mask);
        // Without these flags, posix_spawn ignores the defaults set and the mask set above.
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attr); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &m_attr; }

private:
    posix_spawnattr_t m_attr;
};

// The child reads nothing from our terminal: its standard input is /dev/null.
class SpawnFileActions {
public:
    SpawnFileActions() {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

} // namespace

Process::StartResult Process::RunAndWait(const QString& program, const QStringList& arguments,
                                         int* exitCode) {
    if (program.isEmpty())
        return StartResult::CouldNotStart;
    // encoded owns the bytes that argv points into, so it must not grow after argv is filled and
    // must outlive the spawn.
    std::vector<QByteArray> encoded;
    encoded.reserve(arguments.size() + 1);
    encoded.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    const SpawnFileActions actions;
    pid_t pid = 0;
    // posix_spawnp reports a program that cannot be executed as an error, not as a child's exit code.
    if (posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ) != 0)
        return StartResult::CouldNotStart;

    int status = 0;
    pid_t waited;
    do
        waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A child killed by a signal, or a waitpid failing for another reason, both give Crashed, and
    // exitCode stays untouched.
    if (waited != pid || !WIFEXITED(status))
        return StartResult::Crashed;
    if (exitCode)
        *exitCode = WEXITSTATUS(status);
    return StartResult::Finished;
}

QStringList Process::SplitCommandLine(const QString& commandLine) {
    QStringList result;
    QString current;
    bool inArgument = false; // also true for an empty quoted argument ("")
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine.at(i);
        const bool hasNext = i + 1 < commandLine.size();
        switch (quote) {
        case Quote::Single:
            if (c == u'\'')
                quote = Quote::None;
            else
                current += c;
            break;
        case Quote::Double:
            if (c == u'"')
                quote = Quote::None;
            else if (c == u'\\' && hasNext && u"\"\\$`"_s.contains(commandLine.at(i + 1)))
                current += commandLine.at(++i);
            else
                current += c;
            break;
        case Quote::None:
            // Unquoted whitespace ends an argument; a run of blanks adds no empty arguments,
            // because inArgument is false after the first.
            if (c.isSpace()) {
                if (inArgument)
                    result.append(current);
                current.clear();
                inArgument = false;
                break;
            }
            // This is set even for an opening quote, so '' alone still yields an empty argument.
            inArgument = true;
            if (c == u'\'')
                quote = Quote::Single;
            else if (c == u'"')
                quote = Quote::Double;
            else if (c == u'\\' && hasNext)
                current += commandLine.at(++i);
            else
                current += c;
            break;
        }
    }
    // An unclosed quote runs to the end of the line.
    if (inArgument)
        result.append(current);
    return result;
}

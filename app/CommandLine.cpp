#include "CommandLine.h"

#include "FileWriting.h"

#include <QCommandLineParser>
#include <QStringList>

#include <QHash>

#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace {

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// Adds no newline, while the version text in ParseCommandLine carries its own.
QString ErrorLine(const QString& text) { return QStringLiteral("zerthane: ") + text; }

// Either spelling of one file would have the second file replace the first;
// only the file system knows, so this check is the command line's own.
QString CheckFilesApart(const TRequest& r) {
    const struct {
        const char* option;
        QString path;
    } files[] = {{"png", QString::fromStdString(r.PngPath)},
                 {"svg", QString::fromStdString(r.SvgPath)},
                 {"csv", QString::fromStdString(r.CsvPath)},
                 {"wigner", QString::fromStdString(r.WignerPath)}};
    for (std::size_t later = 1; later < std::size(files); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (!files[earlier].path.isEmpty() && !files[later].path.isEmpty() &&
                NameOneFile(files[earlier].path, files[later].path))
                return ErrorLine(QStringLiteral("--%1: %2 is also the --%3 file (give each its own file)")
                                     .arg(QLatin1StringView(files[later].option), files[later].path,
                                          QLatin1StringView(files[earlier].option)));
    return {};
}

}  // namespace

QString VersionText() {
    // ZERTHANE_VERSION has to be a macro for a string literal, as QStringLiteral takes nothing
    // else.
    return QStringLiteral("Zerthane %1").arg(QStringLiteral(ZERTHANE_VERSION));
}

namespace {

bool NamesOptionWithoutWindow(const char* argument) {
    for (const char* name : {"--help", "-h", "--help-all", "--version", "-v"})
        if (std::strcmp(argument, name) == 0)
            return true;
    if (std::strncmp(argument, "--", 2) != 0)
        return false;
    // A file to write makes a batch run; the other batch options alone start the window.
    for (const char* option : {"png", "csv", "svg", "wigner"}) {
        const std::size_t length = std::strlen(option);
        if (std::strncmp(argument + 2, option, length) == 0 &&
            (argument[2 + length] == '\0' || argument[2 + length] == '='))
            return true;
    }
    return false;
}

}  // namespace

bool NeedsNoDisplay(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && NamesOptionWithoutWindow(argv[i]))
            return true;
        // Qt's choice of platform is Qt's to take, with one dash or two.
        if (i > 0 && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)) {
            ++i;
            continue;
        }
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    // Without a display the window could not open anyway: a bad argument is
    // then reported as one, not as a missing display. Qt's other options
    // (such as -style) look bad here too.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return noDisplay && ParseCommandLine(arguments).Mode == TCommandMode::Error;
}

bool NoDisplayChosen(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // Qt takes its options with one dash or two.
        const char* option = std::strncmp(argv[i], "--", 2) == 0 ? argv[i] + 1 : argv[i];
        if (std::strcmp(option, "-platform") == 0)
            return false;
    }
    // A variable that is set but empty counts as not set.
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString NoDisplayLine() {
    return ErrorLine(QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the window "
                                    "cannot open; make pictures and data without one, e.g. zerthane --release "
                                    "200,200 --png FILE (see zerthane --help), or run it in xvfb-run"));
}

TCommand ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates a one-dimensional quantum harmonic oscillator. Without options the window starts; "
        "with a state (--release, --eigenstate, --superpose or --coherent) and --png, --svg or --csv the picture and "
        "data are made without a window; with a state and no file the window starts with that state."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const TRequestOption& option : RequestOptions())
        if (TakesOption(option, TRequestSpelling::CommandLine))
            parser.addOption(QCommandLineOption(QString::fromLatin1(option.Name), QString::fromUtf8(option.Help),
                                                QString::fromUtf8(option.ValueName)));

    TCommand command;
    if (!parser.parse(arguments)) {
        command.Mode = TCommandMode::Error;
        command.Text = ErrorLine(parser.errorText());
        return command;
    }
    if (parser.isSet(help)) {
        command.Mode = TCommandMode::Help;
        command.Text = parser.helpText();
        return command;
    }
    if (parser.isSet(version)) {
        command.Mode = TCommandMode::Version;
        command.Text = VersionText() + u'\n';
        return command;
    }
    if (!parser.positionalArguments().isEmpty()) {
        command.Mode = TCommandMode::Error;
        command.Text = ErrorLine(QStringLiteral("unexpected argument %1").arg(Quoted(parser.positionalArguments()[0])));
        return command;
    }
    // The options as name and value pairs, in the order given; a name given
    // twice takes its values in turn.
    std::vector<TRequestPair> pairs;
    QHash<QString, qsizetype> taken;
    for (const QString& name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const qsizetype index = taken[name]++;
        pairs.push_back({name.toStdString(),
                         index < values.size() ? std::optional(values[index].toStdString()) : std::nullopt});
    }
    if (pairs.empty())
        return command;
    const TParsedRequest parsed = ParseRequest(pairs, TRequestSpelling::CommandLine);
    command.Batch = parsed.Request;
    command.Text = parsed.Error.empty() ? CheckFilesApart(parsed.Request)
                                        : ErrorLine(QString::fromStdString(parsed.Error));
    if (!command.Text.isEmpty()) {
        command.Mode = TCommandMode::Error;
        return command;
    }
    // Without a file to write, the window starts with the state asked for.
    command.Mode = command.Batch.WritesFiles() ? TCommandMode::Batch : TCommandMode::Window;
    return command;
}

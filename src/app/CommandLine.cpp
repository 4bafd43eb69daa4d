/*
 * Parses the command line against a registry of batch commands and builds the --help text from the
 * same registry. Commands are added at start through addBatchCommand(), and parse() and usage()
 * only read them. parse() scans the arguments once, taking values either inline ("--opt=v") or
 * from the next argument. After the scan it checks that the command got all its plain values, that
 * each further option belongs to the chosen command, and that --init does not come with a command.
 * Only the first error found is kept.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include "app/AppInfo.h"

// A function-local static, so the list exists before any caller registers into it.
QList<BatchCommand> &batchCommands()
{
    static QList<BatchCommand> commands;
    return commands;
}

// A command whose option is already registered replaces the old entry in its place, so its line in
// --help keeps its position. New options are appended.
void addBatchCommand(BatchCommand command)
{
    for (BatchCommand &c : batchCommands()) {
        if (c.option == command.option) {
            c = std::move(command);
            return;
        }
    }
    batchCommands().append(std::move(command));
}

namespace {

// Options Qt's own windowing code reads; those in the second list take a value.
bool isWindowingOption(const QString &arg, bool *takesValue)
{
    static const QStringList withValue{"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                       "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-style",
                                       "-stylesheet", "-session", "-display", "-geometry", "-title"};
    static const QStringList plain{"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    *takesValue = withValue.contains(arg);
    return *takesValue || plain.contains(arg);
}

// The names of the plain values a command takes after its own value.
QStringList moreValueNames(const BatchCommand &command)
{
    // "sleeve|artist FILE" splits to ["sleeve|artist", "FILE"], and mid(1) leaves ["FILE"]: one
    // more plain value is expected after the command's own value. An empty valueName gives an
    // empty list.
    return command.valueName.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
}

const BatchCommand *commandOf(const QString &option)
{
    for (const BatchCommand &c : batchCommands())
        if (c.option == option)
            return &c;
    return nullptr;
}

// The command a further option belongs to, and the option itself.
const BatchOption *furtherOption(const QString &option, const BatchCommand **owner)
{
    // Returns the first command that lists the option. owner is written only when a match is
    // found.
    for (const BatchCommand &c : batchCommands()) {
        for (const BatchOption &o : c.options) {
            if (o.option == option) {
                *owner = &c;
                return &o;
            }
        }
    }
    return nullptr;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine cl;
    // Further options are checked after the scan, because the command they belong to may come
    // later on the line.
    QList<QPair<QString, QString>> further; // further option, the command it belongs to
    // Keeps only the first error, so later follow-on messages do not hide the real mistake.
    auto fail = [&cl](const QString &text) {
        if (cl.error.isEmpty())
            cl.error = text;
    };
    for (int i = 1; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        QString value;
        bool hasInlineValue = false;
        // Only "--" options may carry "=". section(1) keeps everything after the first '=', so
        // "--out=a=b" gives the value "a=b".
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            value = arg.section(QLatin1Char('='), 1);
            arg = arg.section(QLatin1Char('='), 0, 0);
            hasInlineValue = true;
        }
        // Without an inline value, this consumes the next argument and advances i, so the loop
        // skips it. At the end of the list it records an error and returns empty.
        auto takeValue = [&](const QString &name) -> QString {
            if (hasInlineValue)
                return value;
            if (i + 1 < arguments.size())
                return arguments.at(++i);
            fail(QStringLiteral("The option %1 needs a value.").arg(name));
            return QString();
        };

        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            cl.showVersion = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            cl.showHelp = true;
        } else if (arg == QLatin1String("--init")) {
            cl.init = true;
        } else if (arg == QLatin1String("--home")) {
            cl.home = takeValue(arg);
            if (cl.home.isEmpty())
                fail(QStringLiteral("The option --home needs a folder."));
        } else if (const BatchCommand *command = commandOf(arg)) {
            if (!cl.batch.isEmpty())
                fail(QStringLiteral("Only one of %1 and %2 can run at a time.").arg(cl.batch, arg));
            cl.batch = arg;
            if (!command->valueName.isEmpty())
                cl.batchRequest.value = takeValue(arg);
        } else if (arg.startsWith(QLatin1String("--"))) {
            const BatchCommand *owner = nullptr;
            const BatchOption *option = furtherOption(arg, &owner);
            if (!option) {
                fail(QStringLiteral("Unknown option: %1").arg(arguments.at(i)));
                continue;
            }
            further.append({arg, owner->option});
            // A further option given twice keeps the later value, since insert overwrites.
            cl.batchRequest.options.insert(arg, option->valueName.isEmpty() ? QStringLiteral("1") : takeValue(arg));
        } else if (arg.startsWith(QLatin1Char('-'))) {
            bool takesValue = false;
            if (!isWindowingOption(arg, &takesValue))
                fail(QStringLiteral("Unknown option: %1").arg(arg));
            else if (takesValue)
                ++i;
        } else if (const BatchCommand *given = commandOf(cl.batch);
                   given && cl.batchRequest.moreValues.size() < moreValueNames(*given).size()) {
            cl.batchRequest.moreValues << arg;
        } else {
            fail(QStringLiteral("Unexpected argument: %1").arg(arg));
        }
    }
    // For "sleeve|artist FILE" with no plain value given, the message names "FILE" as missing
    // after "sleeve|artist".
    if (const BatchCommand *given = commandOf(cl.batch);
        given && cl.batchRequest.moreValues.size() < moreValueNames(*given).size())
        fail(QStringLiteral("The option %1 needs %2 after %3.")
                 .arg(cl.batch, moreValueNames(*given).value(cl.batchRequest.moreValues.size()),
                      given->valueName.section(QLatin1Char(' '), 0, 0)));
    // An option may belong to several commands (--separator): it has to be
    // one of the given command's.
    for (const auto &[option, owner] : std::as_const(further)) {
        // The command is looked up again because cl.batch may have been set after the option was
        // read.
        const BatchCommand *given = commandOf(cl.batch);
        const bool belongs = given && std::any_of(given->options.begin(), given->options.end(),
                                                  [&wanted = option](const BatchOption &o) { return o.option == wanted; });
        if (!belongs)
            fail(QStringLiteral("The option %1 goes with %2.").arg(option, owner));
    }
    if (cl.init && !cl.batch.isEmpty())
        fail(QStringLiteral("--init and %1 cannot run together.").arg(cl.batch));
    return cl;
}

QString CommandLine::usage()
{
    struct Line {
        QString option, text;
    };
    QList<Line> lines{
        {QStringLiteral("--home DIR"), QStringLiteral("use DIR as the program folder (default: $STYLANO_HOME, "
                                                      "else the program's own folder; for an installed "
                                                      "program ~/.local/share/Stylano 6)")},
        {QStringLiteral("--init"), QStringLiteral("prepare the program folder and its database without "
                                                  "opening a window; list what was installed or upgraded")},
    };
    auto withValue = [](const QString &option, const QString &valueName) {
        return valueName.isEmpty() ? option : option + QLatin1Char(' ') + valueName;
    };
    for (const BatchCommand &c : batchCommands()) {
        lines.append({withValue(c.option, c.valueName), c.description});
        for (const BatchOption &o : c.options)
            lines.append({QStringLiteral("  ") + withValue(o.option, o.valueName), o.description});
    }
    lines.append({QStringLiteral("--version"), QStringLiteral("print the program's version")});
    lines.append({QStringLiteral("--help"), QStringLiteral("show this list")});

    // The option column is padded to its longest entry so the descriptions line up.
    int width = 0;
    for (const Line &l : lines)
        width = qMax(width, int(l.option.size()));
    QString text = QStringLiteral("Usage: stylano6 [options]\n%1: jukebox record collection and title strips.\n\n"
                                  "Without options the program opens its main panel.\n\nOptions:\n")
                       .arg(AppInfo::caption());
    for (const Line &l : lines)
        text += QStringLiteral("  %1  %2\n").arg(l.option.leftJustified(width), l.text);
    text += QStringLiteral("\nThe program folder holds the collection: Data (database and settings), the "
                           "picture folders,\nGrids, Reports and the other folders of the program. One copy "
                           "of the program runs\non a program folder at a time.\n");
    return text;
}

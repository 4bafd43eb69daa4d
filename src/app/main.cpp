#include "app/AppInfo.h"
#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/ui/AppMain.h"
#include "app/ui/AppWiring.h"
#include "platform/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    wireBatchCommands();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = CommandLine::parse(arguments);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!commandLine.error.isEmpty()) {
        // A command line that cannot be read is an error like any other:
        // nothing was done, and scripts see the same status as for a bad file.
        err << commandLine.error << "\nTry 'stylano6 --help'." << Qt::endl;
        return 1;
    }
    if (commandLine.showVersion) {
        out << AppInfo::caption() << Qt::endl;
        return 0;
    }
    if (commandLine.showHelp) {
        out << CommandLine::usage();
        out.flush();
        return 0;
    }
    if (!commandLine.opensWindows()) {
        // Batch commands draw (title strips into a PDF) but open no window.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return Batch::run(commandLine, QCoreApplication::applicationDirPath(), out, err);
    }

    QApplication app(argc, argv);
    MessageBoxPrompter prompter;
    Prompter::setCurrent(&prompter);
    const int status = runStylanoWindows(commandLine);
    Prompter::setCurrent(nullptr);
    return status;
}

// A program that ends as soon as its sounds have started:
//   sound_quit_child FOLDER MUSIC [left]
// One sound output plays every named sound found in FOLDER ("file:" sounds,
// not the program's own) and the music file. Then main returns at once; the
// output is deleted first, as the program does, or with "left" it is left to
// the application object, which goes as main returns. The toolkit's static
// objects go after both. The sound output's tests start it and expect it to
// end by itself with code 0, whatever was still loading or playing.
#include "sounds-multimedia/MultimediaSoundOutput.h"
#include "sounds/Sounds.h"

#include <QApplication>
#include <QUrl>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2)
        return 2;
    auto *output = new MultimediaSoundOutput(&application,
                                             QUrl::fromLocalFile(arguments.at(0) + QLatin1Char('/')).toString());
    for (const QString &name : Sounds::names())
        output->playNamed(name);
    output->playFile(arguments.at(1));
    if (arguments.value(2) != QLatin1String("left"))
        delete output;
    return 0;
}

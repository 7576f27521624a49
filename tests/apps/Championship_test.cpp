// Opening a championship from the main window: the file prompt (which also
// takes a typed PostgreSQL address), the championships opened last, the
// title, and a German message naming a file that cannot be opened.

#include "Championship.h"
#include "MainWindow.h"

#include "apps/reports1/demo/Demo.h"
#include "platform/ado/Ado.h"
#include "platform/host/Datamod.h"
#include "platform/host/Einstell.h"
#include "platform/host/Sectionlist.h"
#include "platform/host/Qvmain.h"
#include "tests/support/TestHostUi.h"
#include "reports1/module/Report1dm.h"
#include "reports1/results/Ergebdruck1.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class OpenChampionship : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Einstell::IniFile.ClearIdent();
        Sectionlist::RegisterReceiver([this](const QString& m) {
            messages << m;
            return false;
        });
    }
    void TearDown() override
    {
        Sectionlist::ClearReceivers();
        Datamod::DataModule1()->CloseDatabase();
    }

    // A generated championship of few starts under name.
    QString championship(const QString& file)
    {
        const QString path = dir.filePath(file);
        Demo::Options o;
        o.starts = 40;
        QString error;
        EXPECT_TRUE(Demo::CreateDatabase(path, o, true, &error)) << error.toStdString();
        return path;
    }
    QString currentTarget() const
    {
        auto* c = Datamod::DataModule1()->Connection();
        return c ? c->Target() : QString();
    }

    QTemporaryDir dir;
    QSettings settings{dir.filePath("meisterschaft.conf"), QSettings::IniFormat};
    Host::TestUiGuard ui;
    QStringList messages; // distributed host messages
};

} // namespace

TEST_F(OpenChampionship, OpensKeepsTheListAndShowsTheName)
{
    const QString a = championship("bezirk.sqlite");
    const QString b = championship("kreis.sqlite");
    {
        Ado::TADOConnection c;
        ASSERT_TRUE(c.Open(b));
        c.Execute("UPDATE ZKTMP SET Veranstaltung = 'Kreismeisterschaft Miesbach 2025'");
    }
    MainWindow window(&settings);
    EXPECT_EQ(window.windowTitle().toStdString(), "Meisterschaftsprogramm");

    ASSERT_TRUE(window.openChampionship(a));
    EXPECT_EQ(window.windowTitle().toStdString(), "Meisterschaftsprogramm - Bezirksmeisterschaft 2025");
    ASSERT_TRUE(window.openChampionship(b));
    EXPECT_EQ(window.windowTitle().toStdString(), "Meisterschaftsprogramm - Kreismeisterschaft Miesbach 2025");
    EXPECT_EQ(currentTarget(), b);
    // The module's windows of the championship open so far were told to close.
    EXPECT_EQ(messages.count("ZKTMP,WECHSEL,FORMULAR ZU"), 2);

    ASSERT_TRUE(window.openChampionship(a));
    EXPECT_EQ(window.recentFiles().entries(), QStringList({a, b})) << "newest first, each once";
    // The list belongs to the workstation's settings and outlives the window.
    EXPECT_EQ(RecentFiles(&settings).entries(), QStringList({a, b}));
    auto* recentMenu = window.fileMenu()->findChild<QMenu*>("mi_Zuletzt");
    ASSERT_NE(recentMenu, nullptr);
    ASSERT_EQ(recentMenu->actions().size(), 2);
    EXPECT_TRUE(recentMenu->actions()[1]->text().endsWith("kreis.sqlite"));
    recentMenu->actions()[1]->trigger();
    EXPECT_EQ(currentTarget(), b);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(OpenChampionship, AFailureNamesTheFileAndKeepsTheChampionshipOpen)
{
    const QString a = championship("bezirk.sqlite");
    MainWindow window(&settings);
    ASSERT_TRUE(window.openChampionship(a));
    messages.clear();

    const QString missing = dir.filePath("nicht-da.sqlite");
    EXPECT_FALSE(window.openChampionship(missing));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].type, Host::mtError);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Die Meisterschaft \"" + missing + "\" kann nicht geöffnet werden."))
        << ui->messages[0].text.toStdString();

    // An SQLite file of something else is refused and left as it was.
    const QString other = dir.filePath("adressen.sqlite");
    {
        Ado::TADOConnection c;
        ASSERT_TRUE(c.Open(other, nullptr, true));
        c.Execute("CREATE TABLE ADRESSEN (Name TEXT)");
    }
    EXPECT_FALSE(window.openChampionship(other));
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[1].text.contains(other));
    EXPECT_TRUE(ui->messages[1].text.contains("keine Meisterschaftsdatenbank"));
    {
        Ado::TADOConnection c;
        ASSERT_TRUE(c.Open(other));
        EXPECT_FALSE(c.TableExists("QVSETTINGS"));
    }

    // The championship open before is still open, its forms were not closed.
    EXPECT_EQ(currentTarget(), a);
    EXPECT_EQ(window.windowTitle().toStdString(), "Meisterschaftsprogramm - Bezirksmeisterschaft 2025");
    EXPECT_TRUE(messages.isEmpty());

    // A file gone since leaves the list of championships opened last.
    const QString gone = championship("alt.sqlite");
    ASSERT_TRUE(window.openChampionship(gone));
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_FALSE(window.openChampionship(gone));
    EXPECT_FALSE(window.recentFiles().entries().contains(gone));
    EXPECT_TRUE(window.recentFiles().entries().contains(a));
}

TEST_F(OpenChampionship, TheModulesDialogOfTheOldChampionshipIsGoneBeforeItsDatabase)
{
    const QString a = championship("bezirk.sqlite");
    const QString b = championship("kreis.sqlite");
    MainWindow window(&settings);
    ASSERT_TRUE(window.openChampionship(a));
    Initialize();
    quarvelInit();
    Qvmain::f_Menue()->PrintJobs().Click(2); // "Listen zur Durchführung"
    ASSERT_NE(Ergebdruck1::ErgebDruckForm, nullptr);
    QPointer<QWidget> dialog = Ergebdruck1::ErgebDruckForm;

    ASSERT_TRUE(window.openChampionship(b));
    EXPECT_TRUE(dialog.isNull()) << "the results dialog still holds the first championship's data";
    EXPECT_EQ(Ergebdruck1::ErgebDruckForm, nullptr);
    EXPECT_EQ(currentTarget(), b);
    Finalize();
    Qvmain::f_Menue()->PrintJobs().Clear();
}

TEST_F(OpenChampionship, ThePromptTakesAFileOrATypedPostgresAddress)
{
    const QString a = championship("bezirk.sqlite");
    MainWindow window(&settings);
    auto answer = [](const QString& typed) {
        QTimer::singleShot(0, [typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Meisterschaft öffnen");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
    };
    answer(a);
    EXPECT_EQ(window.askForChampionship(), a);
    const QString url = "postgres://meister:geheim@buero.example:5433/bezirk2025";
    answer(url);
    EXPECT_EQ(window.askForChampionship(), url);

    // The list keeps the address without its password.
    EXPECT_EQ(Championship::RecentEntry(url).toStdString(), "postgres://meister@buero.example:5433/bezirk2025");
    EXPECT_EQ(Championship::DisplayName(url).toStdString(), "postgres://meister@buero.example:5433/bezirk2025");
}

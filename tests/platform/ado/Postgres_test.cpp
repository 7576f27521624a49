// The same statements on PostgreSQL, for offices that share one
// championship. Runs when REPORTS1_PG_URL names an empty database
// ("postgres://user:password@host:port/database"); the tables it creates are
// dropped again.

#include "apps/reports1/demo/Demo.h"
#include "platform/ado/Ado.h"
#include "platform/host/Datamod.h"
#include "platform/host/Eingabefehler.h"
#include "platform/host/Qvsettings.h"
#include "reports1/frame/db/Schema.h"
#include "tests/frame/db/JobQueries.h"

#include <gtest/gtest.h>

using Datamod::DataModule1;

namespace {

class Postgres : public ::testing::Test {
protected:
    void SetUp() override
    {
        url_ = qEnvironmentVariable("REPORTS1_PG_URL");
        if (url_.isEmpty())
            GTEST_SKIP() << "REPORTS1_PG_URL not set";
        QString error;
        ASSERT_TRUE(c_.Open(url_, &error)) << error.toStdString();
        dropAll();
        Schema::Create(c_);
    }
    void TearDown() override
    {
        if (url_.isEmpty())
            return;
        DataModule1()->CloseDatabase();
        dropAll();
    }
    void dropAll()
    {
        for (const Schema::Table& t : Schema::Tables())
            c_.Execute(QString("DROP TABLE IF EXISTS %1").arg(t.name));
        c_.Execute("DROP TABLE IF EXISTS QVSETTINGS");
        c_.Execute("DROP TABLE IF EXISTS SCHEMAVERSION");
    }

    QString url_;
    Ado::TADOConnection c_;
};

TEST_F(Postgres, RunsTheJobsStatementsOnAGeneratedChampionship)
{
    Demo::Options o;
    o.starts = 300;
    Demo::Generate(c_, o);
    QString error;
    ASSERT_TRUE(DataModule1()->OpenDatabase(url_, &error)) << error.toStdString();
    EXPECT_EQ(Datamod::iIdent, 1);
    EXPECT_EQ(Datamod::sVeranstaltung, "Bezirksmeisterschaft 2025");
    EXPECT_EQ(Qvsettings::GetInteger("Allgemein", "Sportjahr"), 2025);

    auto q = DataModule1()->DynQuery(
        "SELECT MID(VereinNr,1,2) AS Bezirk,\r\n       Count(Bezirk) AS Anzahl\r\nFROM ERGEBNIS\r\nWHERE Ident = 1\r\n"
        "GROUP BY MID(VereinNr,1,2)");
    int total = 0;
    for (q->First(); !q->Eof(); q->Next())
        total += q->FieldByName("Anzahl")->AsInteger();
    EXPECT_EQ(total, 300);

    auto day = DataModule1()->DynQuery("SELECT *\r\nFROM AWKTAG\r\nWHERE Ident = 1\r\n  AND Teilmeisterschaft = '1'\r\n"
                                       "  AND Datum = DateValue('01.03.2025')");
    EXPECT_EQ(day->FieldByName("WKTag")->AsInteger(), 1);
    EXPECT_EQ(day->FieldByName("Datum")->AsString(), "01.03.2025");

    auto marked = DataModule1()->DynQuery("SELECT COUNT(*) AS N FROM PDISKLA WHERE ErgebEing = \"\" AND Elektronisch LIKE 'j'");
    EXPECT_GT(marked->FieldByName("n")->AsInteger(), 0);

    auto rank = DataModule1()->DynQuery(
        "SELECT E.MitglNr, (E.Ergebnis + (E.Finale / 10)) as Gesamt FROM ERGEBNIS E WHERE E.Finale > 0 "
        "ORDER BY (E.Ergebnis + (E.Finale / 10)) DESC");
    ASSERT_GT(rank->RecordCount(), 0);
    EXPECT_NE(rank->FieldByName("Gesamt")->AsFloat(), double(rank->FieldByName("Gesamt")->AsInteger()));

    auto team = DataModule1()->DynQuery("SELECT * FROM EMANNSCH WHERE Disziplin = '531' ORDER BY VereinNr");
    ASSERT_TRUE(team->CanModify());
    team->Edit();
    team->FieldByName("Rangfolge")->SetAsInteger(1);
    team->Post();
    EXPECT_EQ(c_.Scalar("SELECT COUNT(*) FROM EMANNSCH WHERE Rangfolge = 1").toInt(), 1);

    Ado::TADOTable t;
    t.SetTableName("EMEDAILLE");
    t.SetIndexName("IDENTIFIKATION");
    t.Open();
    t.Append();
    t.FieldByName("VereinNr")->SetAsString("1101");
    t.Post();
    EXPECT_TRUE(t.Seek({"1101"}));
    EXPECT_EQ(t.FieldByName("EGold")->AsInteger(), 0);

    Qvsettings::SetString("Speziell", "MitTab", "J");
    Qvsettings::SetString("Speziell", "MitTab", "N");
    EXPECT_EQ(c_.Scalar("SELECT Wert FROM QVSETTINGS WHERE Schluessel = 'MitTab'").toString(), "N");
}

TEST_F(Postgres, FindsTheColumnsAndDataOfEveryJobQuery)
{
    Demo::Options o;
    o.starts = 600;
    o.seed = 3;
    Demo::Generate(c_, o);
    QString error;
    ASSERT_TRUE(DataModule1()->OpenDatabase(url_, &error)) << error.toStdString();
    const QVariantMap p = JobQueries::Parameters();
    for (const JobQueries::Q& q : JobQueries::All()) {
        SCOPED_TRACE(q.what);
        try {
            auto ds = DataModule1()->DynQuery(q.sql);
            for (int i = 0; i < ds->ParamCount(); ++i)
                for (auto it = p.begin(); it != p.end(); ++it)
                    if (it.key().compare(ds->Param(i)->Name(), Qt::CaseInsensitive) == 0)
                        ds->Param(i)->SetValue(it.value());
            ds->Open();
            if (q.rows) {
                EXPECT_GT(ds->RecordCount(), 0) << q.what;
            }
        } catch (const Ado::EDatenfehler& e) {
            ADD_FAILURE() << q.what << ": " << e.Message().toStdString();
        }
    }
}

} // namespace

#include <QTemporaryDir>
#include <QSettings>
#include <gtest/gtest.h>

#include "platform/settings.h"

TEST(Settings, FirstLoadWritesDefaultsAndNoPassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("q.conf");
    qputenv("QUARNELLE_CONFIG", path.toUtf8());
    const settings::Values v = settings::load();
    EXPECT_EQ(v.backend, settings::Backend::SQLite);
    EXPECT_EQ(v.signOnDepartment, "QN");
    EXPECT_EQ(v.verifyDepartments, (QStringList{"QN", "MD"}));
    EXPECT_EQ(v.scramblerKey, "QUILLPARDONEX");
    EXPECT_EQ(v.scramblerStart, 75);
    EXPECT_EQ(v.scramblerModulus, 256);
    EXPECT_EQ(v.reportPageSize, "Letter");

    QSettings s(path, QSettings::IniFormat);
    EXPECT_TRUE(s.contains("scrambler/key"));
    for (const QString& k : s.allKeys())
        EXPECT_FALSE(k.contains("password", Qt::CaseInsensitive)) << k.toStdString();

    s.setValue("database/backend", "PostgreSQL");
    s.setValue("verify/departments", QStringList{"QN", "XX"});
    s.sync();
    const settings::Values w = settings::load();
    EXPECT_EQ(w.backend, settings::Backend::PostgreSQL);
    EXPECT_EQ(w.verifyDepartments, (QStringList{"QN", "XX"}));

}

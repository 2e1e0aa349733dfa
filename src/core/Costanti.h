/*
 * Release-wide constants defined inline in this header so every unit shares one definition. They
 * cover the campaign and article, the supply types with their record lengths as text, the file
 * names, the database key, the box captions and the report view names. The key is what both the
 * program's database open and the build step's database creation pass with the file name.
 */
#pragma once

#include "data/SchemaDatabase.h"

#include <QString>

// Constants of this release.
namespace md_Globali {
inline const QString CAMPAGNA_IN_CORSO = QStringLiteral("2005/2006");
inline const QString ANNO_CAMPAGNA = QStringLiteral("2005");
inline const QString ARTICOLO = QStringLiteral("30");
inline const QString TIPO_FORNITURA_FATTURE = QStringLiteral("FAT");
inline const QString TIPO_FORNITURA_CONFERIMENTI = QStringLiteral("CONF");
// Record lengths are kept as strings, like every other constant here.
inline const QString LUNGHEZZA_RECORD_FATTURE = QStringLiteral("260");
inline const QString LUNGHEZZA_RECORD_CONFERIMENTI = QStringLiteral("300");
inline const QString PREFISSO_FILE = QStringLiteral("Kalvor");
inline const QString TITOLO_MESSAGGI = QStringLiteral("VERNADOSCA");
inline const QString PASSWORD_DB = QStringLiteral("QZ47");
inline const QString NOME_DB = QStringLiteral("art30.mdb");
inline const QString NOME_BACKUP = QStringLiteral("art30.bkp");
inline const QString TITOLO_DOMANDA = QStringLiteral(
    "Domanda di aiuto alla Distillazione di crisi art. 30 Reg. (CE) 1493/99 e Reg. (CE) 1530/05");
// The views of the producer printouts, named where the restore knows the schema.
inline const QString& QUERY_REPORT_DOMANDA = SchemaDatabase::VistaReportDomanda;
// A reference, not a copy, so it always reads SchemaDatabase's own string.
inline const QString& QUERY_REPORT_UTF = SchemaDatabase::VistaReportUtf;
inline const QString TARIFFA_1 = QStringLiteral("2,281");
inline const QString TARIFFA_2 = QStringLiteral("1.751");
inline const QString TARIFFA_3 = QStringLiteral("1.884");
inline const QString TIPO_DT = QStringLiteral("DT");
// Caption of the boxes that speak for the program itself.
inline const QString TITOLO_PROGRAMMA = QStringLiteral("TORMAVELLINO");
// The program's version information.
inline const QString MARCHI_PROGRAMMA = QStringLiteral("TORMAVELLINO");
inline const QString DESCRIZIONE_PROGRAMMA = QStringLiteral(
    "Acquisizione fatture Allegati alla domanda di aiuto alla distillazione di crisi  art.30 Reg. CE 1493/1999 - "
    "campagna 2005/2006 Reg. CE 1530/05");
}  // namespace md_Globali

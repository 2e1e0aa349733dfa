/*
 * Lists the aid calculation cases as plain data for two runners. Each case gives the article, the
 * producer's wine, alcoholic title, ettogradi and deduction, and the certificate's totals of
 * ettogradi and of raw alcohol, neutral alcohol and brandy. Then come either the eight expected
 * boxes or the expected refusal message. Ettogradi are wine times title unless already written: 2
 * × 1 gives 2, but a written 50,0000 stays. Each quantity is the certificate quantity scaled by
 * ettogradi over certificate ettogradi: 100 / 1000 × 50 gives 5,0000. The cases also cover
 * rounding, size limits and missing inputs.
 */
#pragma once

#include <QString>
#include <QStringList>

// The aid calculation button on one producer: the same cases run through the calculation unit
// and through the command line.
struct CasoCalcoloAiuto {
    // The case label, also used in test output.
    const char* nome;
    // Decimal values use a comma, as the boxes show them. An empty ettogradi or detraibile means
    // the box is blank.
    QString articolo, vino, titolo, ettogradi, detraibile;
    // The certificate's totals: ettogradi first, then raw alcohol, neutral alcohol and brandy,
    // matching the order of the quantity boxes.
    QString certEttogradi, certGrezzo, certNeutro, certAcquavite;
    // The eight boxes filled, in the order Ettogradi, the three quantities, the three aids and the
    // total; empty when the calculation is refused or stopped.
    QStringList caselle;
    // The message of a refusal or of a stop.
    QString messaggio;
};

// The refusal for a quantity or ettogradi value past the size limit.
inline const QString TROPPO_GRANDE_ATTESO = QStringLiteral("La quantità ottenuta di calcolo è troppo grande");

// For one article the aids are 456,20 over 2 quantity, and under article 29 350,20, so each
// article has its own rate per unit. The total is the sum of the aids minus the deduction: 350,20
// − 500 gives −149,80.
inline const CasoCalcoloAiuto CASI_CALCOLO_AIUTO[] = {
    {"articolo 29: 2 hl di alcole grezzo", "29", "2", "1", "", "", "2", "2", "0", "0",
     {"2,0000", "2,0000", "0,0000", "0,0000", "350,20", "0,00", "0,00", "350,20"}, {}},
    {"altro articolo: 2 hl di alcole grezzo", "30", "2", "1", "", "", "2", "2", "0", "0",
     {"2,0000", "2,0000", "0,0000", "0,0000", "456,20", "0,00", "0,00", "456,20"}, {}},
    {"nessun articolo: la tariffa generale", "", "2", "1", "", "", "2", "0", "2", "2",
     {"2,0000", "0,0000", "2,0000", "2,0000", "0,00", "456,20", "456,20", "912,40"}, {}},
    {"articolo 29: tariffa propria dell'alcole neutro", "29", "2", "1", "", "", "2", "0", "2", "2",
     {"2,0000", "0,0000", "2,0000", "2,0000", "0,00", "376,80", "350,20", "727,00"}, {}},
    {"100 / 1000 x 50", "30", "100", "1", "", "", "1000", "50", "20", "0",
     {"100,0000", "5,0000", "2,0000", "0,0000", "1140,50", "456,20", "0,00", "1596,70"}, {}},
    {"tre aiuti di 10,004: il totale dagli aiuti non arrotondati", "30", "1", "1", "", "", "228,1", "10,004",
     "10,004", "10,004", {"1,0000", "0,0439", "0,0439", "0,0439", "10,00", "10,00", "10,00", "30,01"}, {}},
    {"detrazione maggiore degli aiuti", "29", "2", "1", "", "500", "2", "2", "0", "0",
     {"2,0000", "2,0000", "0,0000", "0,0000", "350,20", "0,00", "0,00", "-149,80"}, {}},
    {"totale a metà: al pari", "29", "2", "1", "", "0,015", "2", "2", "0", "0",
     {"2,0000", "2,0000", "0,0000", "0,0000", "350,20", "0,00", "0,00", "350,18"}, {}},
    {"ettogradi scritti: restano e guidano le quantità", "30", "10", "10", "50,0000", "", "100", "10", "0", "0",
     {"50,0000", "5,0000", "0,0000", "0,0000", "1140,50", "0,00", "0,00", "1140,50"}, {}},
    {"ettogradi a zero: calcolati", "30", "10", "10", "0", "", "100", "10", "0", "0",
     {"100,0000", "10,0000", "0,0000", "0,0000", "2281,00", "0,00", "0,00", "2281,00"}, {}},
    {"certificato senza acquavite", "30", "4", "2,5", "", "", "20", "0", "5", "", 
     {"10,0000", "0,0000", "2,5000", "0,0000", "0,00", "570,25", "0,00", "570,25"}, {}},
    // Half a cent: the aids of raw and neutral alcohol in floating point, read back with 15
    // significant digits, then rounded to the even cent as the brandy's decimal aid is.
    {"mezzo centesimo: 0,05 a 2,281", "30", "0,05", "1", "", "", "1", "1", "1", "1",
     {"0,0500", "0,0500", "0,0500", "0,0500", "11,40", "11,40", "11,40", "34,22"}, {}},
    {"mezzo centesimo: 0,15 a 2,281", "30", "0,15", "1", "", "", "1", "1", "1", "1",
     {"0,1500", "0,1500", "0,1500", "0,1500", "34,22", "34,22", "34,22", "102,64"}, {}},
    {"mezzo centesimo: 0,25 a 2,281", "30", "0,25", "1", "", "", "1", "1", "1", "1",
     {"0,2500", "0,2500", "0,2500", "0,2500", "57,02", "57,02", "57,02", "171,08"}, {}},
    {"mezzo centesimo: 0,45 a 2,281", "30", "0,45", "1", "", "", "1", "1", "1", "1",
     {"0,4500", "0,4500", "0,4500", "0,4500", "102,64", "102,64", "102,64", "307,94"}, {}},
    {"mezzo centesimo: 0,05 a 1,751", "29", "0,05", "1", "", "", "1", "1", "1", "1",
     {"0,0500", "0,0500", "0,0500", "0,0500", "8,76", "9,42", "8,76", "26,93"}, {}},
    {"mezzo centesimo: 0,15 a 1,751", "29", "0,15", "1", "", "", "1", "1", "1", "1",
     {"0,1500", "0,1500", "0,1500", "0,1500", "26,26", "28,26", "26,26", "80,79"}, {}},
    {"mezzo centesimo: 0,25 a 1,751", "29", "0,25", "1", "", "", "1", "1", "1", "1",
     {"0,2500", "0,2500", "0,2500", "0,2500", "43,78", "47,10", "43,78", "134,65"}, {}},
    {"mezzo centesimo: 0,45 a 1,751", "29", "0,45", "1", "", "", "1", "1", "1", "1",
     {"0,4500", "0,4500", "0,4500", "0,4500", "78,80", "84,78", "78,80", "242,37"}, {}},
    {"mezzo centesimo su un aiuto grande: 595418,795", "29", "2720,36", "12,5", "", "", "10000", "1000", "800", "500",
     {"34004,5000", "3400,4500", "2720,3600", "1700,2250", "595418,80", "512515,82", "297709,40", "1405644,02"}, {}},
    {"quantità con la virgola in posizione 7", "30", "1", "1", "", "", "1", "123456,5", "0", "0",
     {"1,0000", "123456,5000", "0,0000", "0,0000", "28160427,65", "0,00", "0,00", "28160427,65"}, {}},
    {"quantità con la virgola in posizione 8", "30", "1", "1", "", "", "1", "1234567,5", "0", "0", {},
     TROPPO_GRANDE_ATTESO},
    {"quantità di otto cifre senza virgola", "30", "1", "1", "", "", "1", "12345678", "0", "0", {},
     TROPPO_GRANDE_ATTESO},
    {"ettogradi con la virgola in posizione 8", "30", "1234567,5", "1", "", "", "1234567,5", "1", "0", "0",
     {"1234567,5000", "1,0000", "0,0000", "0,0000", "228,10", "0,00", "0,00", "228,10"}, {}},
    {"ettogradi con la virgola in posizione 9", "30", "12345678,5", "1", "", "", "1", "1", "0", "0", {},
     TROPPO_GRANDE_ATTESO},
    {"vino mancante", "30", "", "1", "", "", "1", "1", "0", "0", {},
     QStringLiteral("Vino effettivamente distillato campo obbligatorio per effettuare i calcoli automatici. ")},
    {"titolo a zero", "30", "1", "0,00", "", "", "1", "1", "0", "0", {},
     QStringLiteral("Titolo alcolometro fatturato  campo obbligatorio per effettuare i calcoli automatici. ")},
    {"certificato senza ettogradi", "30", "1", "1", "", "", "0", "1", "0", "0", {},
     QStringLiteral("Il certificato UTF non riporta il totale degli ettogradi del vino lavorato: "
                    "impossibile effettuare i calcoli automatici.")},
};

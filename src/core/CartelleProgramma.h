#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where the program keeps its files. Run from its build tree, everything lies beside the
// executable. Installed (the executable in <prefix>/bin with <prefix>/share/tormavellino), the files
// it only reads stay in that shared folder and the working files go to the user's data folder,
// $XDG_DATA_HOME/tormavellino (by default ~/.local/share/tormavellino).
struct CartelleProgramma {
    // The working folder: database/, the working copies, the rejected lists.
    QString lavoro;
    // The files the program only reads: Report/ and, installed, the shipped database/.
    QString risorse;
    bool installato = false;

    static CartelleProgramma Decidi(const QString& cartellaEseguibile, const QProcessEnvironment& ambiente);
    // The folders of this process, decided once from its executable and environment.
    static const CartelleProgramma& DelProcesso();

    // Installed: creates the working folder and its database/ and copies the shipped database in
    // when it is missing (an existing one is never touched), and checks that both can be written.
    // Answers "" when the program may go on, otherwise the message that says why it cannot;
    // nothing has then been created anywhere else. From a build tree nothing is done.
    QString Prepara() const;
};

# Installation and the Debian package (scripts/package): the two executables in bin, what they only
# read in share/tormavellino, the menu entry with its icon, the AppStream metainfo, a manual page for
# each program, the copyright and the changelog.
set(PACCHETTO ${CMAKE_SOURCE_DIR}/resources/pacchetto)
set(CONDIVISA ${CMAKE_INSTALL_DATADIR}/tormavellino)
set(DOCUMENTI ${CMAKE_INSTALL_DOCDIR})
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man REQUIRED)

# The changelog's latest entry must be this version; its date is the release's.
file(STRINGS ${PACCHETTO}/changelog righe)
list(GET righe 0 prima)
if(NOT prima MATCHES "^tormavellino \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "resources/pacchetto/changelog: la prima voce non è della versione ${PROJECT_VERSION}")
endif()
foreach(riga ${righe})
  if(riga MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(giorno ${CMAKE_MATCH_1})
    set(anno ${CMAKE_MATCH_3})
    set(mesi Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND mesi ${CMAKE_MATCH_2} mese)
    math(EXPR mese "${mese} + 1")
    break()
  endif()
endforeach()
if(NOT DEFINED giorno)
  message(FATAL_ERROR "resources/pacchetto/changelog: manca la riga finale della prima voce")
endif()
string(LENGTH ${giorno} cifre)
if(cifre EQUAL 1)
  set(giorno 0${giorno})
endif()
if(mese LESS 10)
  set(mese 0${mese})
endif()
set(TORMAVELLINO_DATA_VERSIONE ${anno}-${mese}-${giorno})

# The shipped database, made afresh whenever its sources change.
set(DATABASE_SPEDITO ${CMAKE_BINARY_DIR}/spedito/art30.mdb)
file(GLOB SORGENTI_DATABASE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/sql/*.sql)
add_custom_command(OUTPUT ${DATABASE_SPEDITO}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DATABASE_SPEDITO}
  COMMAND tormavellino_creadb ${DATABASE_SPEDITO}
  DEPENDS tormavellino_creadb ${SORGENTI_DATABASE}
  VERBATIM)

configure_file(${PACCHETTO}/tormavellino.metainfo.xml.in ${CMAKE_BINARY_DIR}/pacchetto/tormavellino.metainfo.xml @ONLY)
configure_file(${PACCHETTO}/tormavellino.1.in ${CMAKE_BINARY_DIR}/pacchetto/tormavellino.1 @ONLY)

# Manual pages and changelog compressed as Debian wants them: best compression, no time stamp.
set(COMPRESSI)
function(comprimi sorgente nome)
  set(uscita ${CMAKE_BINARY_DIR}/pacchetto/${nome}.gz)
  add_custom_command(OUTPUT ${uscita}
    COMMAND ${GZIP} -9nc ${sorgente} > ${uscita}
    DEPENDS ${sorgente} ${ARGN})
  set(COMPRESSI ${COMPRESSI} ${uscita} PARENT_SCOPE)
endfunction()
comprimi(${CMAKE_BINARY_DIR}/pacchetto/tormavellino.1 tormavellino.1)
comprimi(${PACCHETTO}/changelog changelog)
# The command line's page is made from its own help, read as UTF-8.
set(PAGINA_CLI ${CMAKE_BINARY_DIR}/pacchetto/tormavellino-cli.1)
add_custom_command(OUTPUT ${PAGINA_CLI}
  COMMAND ${HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
          "--name=comandi della distilleria sui dati di TORMAVELLINO" --section=1
          --include=${PACCHETTO}/tormavellino-cli.h2m --output=${PAGINA_CLI} $<TARGET_FILE:tormavellino-cli>
  DEPENDS tormavellino-cli ${PACCHETTO}/tormavellino-cli.h2m
  VERBATIM)
comprimi(${PAGINA_CLI} tormavellino-cli.1)
add_custom_target(pacchetto_file ALL DEPENDS ${DATABASE_SPEDITO} ${COMPRESSI})

install(TARGETS tormavellino tormavellino-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/report/ DESTINATION ${CONDIVISA}/Report FILES_MATCHING PATTERN "*.rpt")
install(FILES ${DATABASE_SPEDITO} DESTINATION ${CONDIVISA}/database)
install(FILES ${CMAKE_SOURCE_DIR}/resources/tormavellino.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icone/tormavellino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/pacchetto/tormavellino.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/pacchetto/tormavellino.1.gz ${CMAKE_BINARY_DIR}/pacchetto/tormavellino-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACCHETTO}/copyright ${CMAKE_BINARY_DIR}/pacchetto/changelog.gz DESTINATION ${DOCUMENTI})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tormavellino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "domande di aiuto alla distillazione di crisi")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sviluppo TORMAVELLINO <sviluppo@tormavellino.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above makes the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Prepara i dati della domanda di aiuto alla distillazione di crisi (art. 30,
campagna 2005/2006): domande, fatture e bolle del distillatore, domande,
certificati UTF e produttori, stampe, scarico e carico delle forniture, backup
e ripristino. Comprende la riga di comando tormavellino-cli.")
# The libraries it links, and what it loads at run time: the SVG plug-ins (the icon) and Qt's
# Italian texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

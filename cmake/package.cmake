# The Debian package: cpack -G DEB in the build tree. The library packages
# it depends on are found by dpkg-shlibdeps (dpkg-dev) from the programs.
set(CPACK_PACKAGE_NAME quorax)
set(CPACK_PACKAGE_VENDOR "Die Quorax-Entwickler")
set(CPACK_PACKAGE_CONTACT "Die Quorax-Entwickler <quorax@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fernschach per Mail")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorax spielt Schach per Mail: es liest eine Spiel-Mail, zeigt das Brett,
nimmt einen Zug an und schreibt die Antwort-Mail. Die Post (qxpost) holt
die Mails per IMAP oder aus einem lokalen Postfach und sendet die
Antworten.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qxpost sends through /usr/sbin/sendmail when no SMTP server is set.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "default-mta | mail-transport-agent")

include(CPack)

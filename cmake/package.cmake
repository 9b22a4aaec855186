# The Debian package: cpack -G DEB in the build tree. The library packages
# it depends on are found by dpkg-shlibdeps (dpkg-dev) from the programs.
# Its texts are English, as a distribution's are; the programs speak German.
set(CPACK_PACKAGE_NAME quorax)
set(CPACK_PACKAGE_VENDOR "The Quorax developers")
set(CPACK_PACKAGE_CONTACT "${QX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "correspondence chess by mail")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorax plays chess by mail: it reads a game mail, shows the board in
16-colour graphics, takes one move and writes the reply mail. Its post
office, qxpost, fetches the mails over IMAP or from a local mailbox and
sends the replies. The programs speak German.")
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

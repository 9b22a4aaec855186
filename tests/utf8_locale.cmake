# Read by ctest before it runs the tests: they compare the programs' German
# text in UTF-8, so they run in a UTF-8 locale whatever the caller's (the
# text in other locales is by_hand.locale_text's, which sets its own).
set(ENV{LC_ALL} C.UTF-8)

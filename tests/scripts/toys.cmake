# Driver scripts of the 3D toys and the toy hub, each from an empty data folder.
set(_toys_dir ${CMAKE_CURRENT_LIST_DIR})
kelvaro_popit_script(script_toys_popit3d toys_popit3d.kvs --seed 2)
kelvaro_popit_script(script_toys_hub toys_hub.kvs --seed 2)

# A purchase for 1000 coins that survives a restart: 1000 presses of a push button earn the coins
# (the script is written here rather than kept as a thousand lines), the hub sells a case, and
# the next start still shows it bought.
set(_earn ${CMAKE_CURRENT_BINARY_DIR}/toys_purchase_earn.kvs)
set(_lines "frames 1\nclick AcceptButton\nwait 4.2\nexpect scene MainMenu\nwait 3.5\ntap 494 60\nwait 1\n")
string(APPEND _lines "click SelectionButton\nexpect scene Selection\nwait 0.5\nclick ToyScene2\nwait 2.5\n")
string(APPEND _lines "expect scene CaseButtons\nwait 2.2\n")
foreach(_i RANGE 1 1000)
  string(APPEND _lines "click ButtonCaseButton4\n")
endforeach()
string(APPEND _lines "expect pref Coins16 1000\nexpect pref Coins 1000\nclick HomeButton\nwait 3.2\n")
string(APPEND _lines "expect scene Selection\nwait 0.2\nexpect text PurseText 1000\n")
string(APPEND _lines "click Buy0\nexpect pref Scene0 1\nexpect pref Coins 0\nexpect active Owned0\nexpect text PurseText 0\n")
string(APPEND _lines "click Buy2\nexpect inactive Owned2\nexpect active ForSale2\n# Buying opens nothing: the hub stays.\nwait 3\nexpect scene Selection\n")
file(WRITE ${_earn} "${_lines}")
kelvaro_script_sequence(script_toys_purchase ${_earn} ${_toys_dir}/toys_purchase_check.kvs)

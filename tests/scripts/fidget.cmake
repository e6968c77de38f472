# Driver scripts of the fidget toys: each opens its toy by --scene (and the last two from the toy
# hub), plays it through its main event
# and takes its pictures (under the build folder's shots/). Every run starts from an empty data
# folder.
set(_fidget_dir ${CMAKE_CURRENT_LIST_DIR}/fidget)
function(kelvaro_fidget_script name script scene)
  set(_data ${CMAKE_CURRENT_BINARY_DIR}/script-data/${name})
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf '${_data}' && mkdir -p '${_data}' shots && '$<TARGET_FILE:kelvaro>' --headless --data-dir '${_data}' --seed 2 --scene ${scene} --script '${_fidget_dir}/${script}'"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;KELVARO_QUIET=1")
endfunction()
kelvaro_fidget_script(script_fidget_bubble_wrap bubble_wrap.kvs BubbleWrap)
kelvaro_fidget_script(script_fidget_pea_pod pea_pod.kvs PeaPod)
kelvaro_fidget_script(script_fidget_bubble_strip bubble_strip.kvs BubbleWrap3D)
kelvaro_fidget_script(script_fidget_fidget_tray fidget_tray.kvs FidgetTray)
kelvaro_fidget_script(script_fidget_key_chain key_chain.kvs KeyChain)
kelvaro_fidget_script(script_fidget_fidget_box fidget_box.kvs FidgetBox)
kelvaro_fidget_script(script_fidget_toy_remote toy_remote.kvs ToyRemote)
# The same toys reached from the toy hub's cards.
kelvaro_fidget_script(script_fidget_from_hub hub_to_toys.kvs Selection)
kelvaro_fidget_script(script_fidget_hub_to_peapod hub_to_peapod.kvs Selection)

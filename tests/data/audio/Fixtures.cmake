# The audio tests' sound files, made at build time (see make-fixtures).
set(QB_AUDIO_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/data/audio)
set(QB_AUDIO_FIXTURE_FILES tone_500ms.mp3 vbr_250ms.mp3 untagged_500ms.mp3 music_12s.mp3 not_audio.mp3)
list(TRANSFORM QB_AUDIO_FIXTURE_FILES PREPEND ${QB_AUDIO_FIXTURES}/)
add_custom_command(
    OUTPUT ${QB_AUDIO_FIXTURE_FILES}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/data/audio/make-fixtures ${QB_AUDIO_FIXTURES}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/audio/make-fixtures
    COMMENT "Making the audio test fixtures")
add_custom_target(audio_fixtures DEPENDS ${QB_AUDIO_FIXTURE_FILES})

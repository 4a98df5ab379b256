# The soak plays the stage through the stage tests' game in a scratch folder.
target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/stage/stage_fixture.cpp)

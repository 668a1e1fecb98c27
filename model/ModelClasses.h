#pragma once

// Registers every class of the model with the class registry. Called once at start-up
// and by the test main: a static library would drop self-registering definitions.
void registerModelClasses();

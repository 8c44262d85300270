#pragma once

// Settings of the toolkit that one system needs, made before it starts.
void prepareToolkitForThisSystem();

/*
 * Starts the forms and checks that one untouched field holds its design value.
 */
#include "Forms.h"
#include "main.h"

TEST_F(FormsTest, StartsWithTheDesignValues) {
    Start();
    EXPECT_EQ(FormMain->EditS->Text(), "1");
}

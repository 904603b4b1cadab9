// Drawable.java - Java, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

public interface Drawable
{
   public void draw();
   
}

// end of Drawable.java

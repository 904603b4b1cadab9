package shop;

public interface Discounted {
    int discount();
}
